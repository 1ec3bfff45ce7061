<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="cs">
<context>
    <name>Application</name>
    <message>
        <source>Out of memory</source>
        <translation>Nedostatek paměti</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Usage: fallix [--data-folder]
A falling-block puzzle game. Started from a terminal, it keeps its record,
hall.txt, in the current folder.

  --data-folder  keep the record in the data folder instead, as the desktop
                 menu&apos;s entry does: ~/.local/share/fallix/hall.txt
                 ($XDG_DATA_HOME/fallix/hall.txt where XDG_DATA_HOME is set)
  --help         show this and end

Keys: Left and Right arrows move the piece, Down brings it down, Ctrl turns it,
Alt drops it. A gamepad: D-pad or left stick moves, south button (A, Cross)
turns, east button (B, Circle) drops, Start pauses or starts a game.
</source>
        <translation>Použití: fallix [--data-folder]
Hra s padajícími kostkami. Spuštěná z terminálu ukládá svůj rekord, hall.txt,
do aktuální složky.

  --data-folder  ukládat rekord do datové složky, jako to dělá položka
                 v nabídce plochy: ~/.local/share/fallix/hall.txt
                 ($XDG_DATA_HOME/fallix/hall.txt při nastavené XDG_DATA_HOME)
  --help         zobrazit tuto nápovědu a skončit

Klávesy: šipky vlevo a vpravo posouvají kostku, dolů ji posune dolů, Ctrl ji
otočí, Alt ji shodí. Gamepad: křížový ovladač nebo levá páčka posouvá, dolní
tlačítko (A, Křížek) otáčí, pravé tlačítko (B, Kolečko) shazuje, Start
pozastaví nebo spustí hru.
</translation>
    </message>
</context>
<context>
    <name>Convert</name>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>„%1“ není platné celé číslo</translation>
    </message>
</context>
<context>
    <name>Record</name>
    <message>
        <source>Cannot create file %1</source>
        <translation>Soubor %1 nelze vytvořit</translation>
    </message>
    <message>
        <source>Cannot open file %1</source>
        <translation>Soubor %1 nelze otevřít</translation>
    </message>
    <message>
        <source>Stream read error in file %1</source>
        <translation>Chyba při čtení souboru %1</translation>
    </message>
    <message>
        <source>File %1 is too large</source>
        <translation>Soubor %1 je příliš velký</translation>
    </message>
    <message>
        <source>Stream write error</source>
        <translation>Chyba zápisu</translation>
    </message>
    <message>
        <source>File %1 is in use by another program</source>
        <translation>Soubor %1 používá jiný program</translation>
    </message>
    <message>
        <source>The record of %1 by &apos;%2&apos; in %3 stands</source>
        <translation>Rekord %1 bodů hráče „%2“ v %3 platí dál</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Lines</source>
        <translation>Linie</translation>
    </message>
    <message>
        <source>Current piece:</source>
        <translation>Aktuální kostka:</translation>
    </message>
    <message>
        <source>Next piece:</source>
        <translation>Další:</translation>
    </message>
    <message>
        <source>NEW GAME</source>
        <translation>NOVÁ HRA</translation>
    </message>
    <message>
        <source>GAME OVER</source>
        <translation>KONEC HRY</translation>
    </message>
    <message>
        <source>HALL OF FAME</source>
        <translation>SÍŇ SLÁVY</translation>
    </message>
    <message>
        <source>POINTS:</source>
        <translation>BODY:</translation>
    </message>
    <message>
        <source>Stick</source>
        <translation>Tyč</translation>
    </message>
    <message>
        <source>Block</source>
        <translation>Čtverec</translation>
    </message>
    <message>
        <source>Inverse L</source>
        <translation>Obrácené L</translation>
    </message>
    <message>
        <source>Orvandel Fallix, the game</source>
        <translation>Orvandel Fallix, hra</translation>
    </message>
    <message>
        <source>NEW GAME starts a game. The left and right arrows move the piece, the down arrow moves it down, Ctrl turns it, Alt drops it. On a game pad: the D-pad or stick moves, A turns, B drops, Start pauses.</source>
        <translation>NOVÁ HRA spustí hru. Šipky vlevo a vpravo posouvají kostku, šipka dolů ji posune dolů, Ctrl ji otočí, Alt ji shodí. Na gamepadu: křížový ovladač nebo páčka posouvá, A otáčí, B shazuje, Start pozastaví.</translation>
    </message>
    <message>
        <source>Well</source>
        <translation>Hrací pole</translation>
    </message>
    <message>
        <source>No game</source>
        <translation>Žádná hra</translation>
    </message>
    <message>
        <source>Next piece</source>
        <translation>Další kostka</translation>
    </message>
    <message>
        <source>Points</source>
        <translation>Body</translation>
    </message>
    <message>
        <source>Playing</source>
        <translation>Hra běží</translation>
    </message>
    <message>
        <source>Paused...</source>
        <translation>Pauza...</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>Pauza</translation>
    </message>
    <message>
        <source>Game over</source>
        <translation>Konec hry</translation>
    </message>
    <message>
        <source>Next piece: %1</source>
        <translation>Další kostka: %1</translation>
    </message>
    <message>
        <source>Points: %1</source>
        <translation>Body: %1</translation>
    </message>
</context>
<context>
    <name>TForm2</name>
    <message>
        <source>HALL OF FAME</source>
        <translation>SÍŇ SLÁVY</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Uložit</translation>
    </message>
    <message>
        <source>Unnamed</source>
        <translation>Anonym</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Rekord</translation>
    </message>
    <message>
        <source>Record holder</source>
        <translation>Držitel rekordu</translation>
    </message>
    <message>
        <source>Record: %1</source>
        <translation>Rekord: %1</translation>
    </message>
    <message>
        <source>The record of %1 was not saved</source>
        <translation>Rekord %1 bodů nebyl uložen</translation>
    </message>
</context>
<context>
    <name>TMainForm</name>
    <message>
        <source>Starting...</source>
        <translation>Spouštění...</translation>
    </message>
    <message>
        <source>Version 1.0</source>
        <translation>Verze 1.0</translation>
    </message>
</context>
<context>
    <name>TVantoFallix</name>
    <message>
        <source>No pieces to initialize.</source>
        <translation>Žádné kostky k inicializaci.</translation>
    </message>
    <message>
        <source>Piece %1 defines an empty matrix: &quot;%2&quot;.</source>
        <translation>Kostka %1 definuje prázdnou matici: „%2“.</translation>
    </message>
    <message>
        <source>Piece initialization failure; could not start a new game.</source>
        <translation>Inicializace kostek selhala; novou hru nelze spustit.</translation>
    </message>
    <message>
        <source>List index out of bounds (%1)</source>
        <translation>Index seznamu mimo rozsah (%1)</translation>
    </message>
</context>
</TS>
