<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="sv">
<context>
    <name>Application</name>
    <message>
        <source>Out of memory</source>
        <translation>Slut på minne</translation>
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
        <translation>Användning: fallix [--data-folder]
Ett spel med fallande block. Startat från en terminal sparar det sitt rekord,
hall.txt, i aktuell mapp.

  --data-folder  spara rekordet i datamappen i stället, som skrivbordsmenyns
                 post gör: ~/.local/share/fallix/hall.txt
                 ($XDG_DATA_HOME/fallix/hall.txt om XDG_DATA_HOME är satt)
  --help         visa den här hjälpen och avsluta

Tangenter: vänster- och högerpilen flyttar biten, nedåtpilen flyttar den
nedåt, Ctrl vrider den, Alt släpper den. Handkontroll: styrkorset eller vänster
spak flyttar, nedre knappen (A, Kryss) vrider, högra knappen (B, Cirkel)
släpper, Start pausar eller startar ett spel.
</translation>
    </message>
</context>
<context>
    <name>Convert</name>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>”%1” är inget giltigt heltal</translation>
    </message>
</context>
<context>
    <name>Record</name>
    <message>
        <source>Cannot create file %1</source>
        <translation>Kan inte skapa filen %1</translation>
    </message>
    <message>
        <source>Cannot open file %1</source>
        <translation>Kan inte öppna filen %1</translation>
    </message>
    <message>
        <source>Stream read error in file %1</source>
        <translation>Läsfel i filen %1</translation>
    </message>
    <message>
        <source>File %1 is too large</source>
        <translation>Filen %1 är för stor</translation>
    </message>
    <message>
        <source>Stream write error</source>
        <translation>Skrivfel</translation>
    </message>
    <message>
        <source>File %1 is in use by another program</source>
        <translation>Filen %1 används av ett annat program</translation>
    </message>
    <message>
        <source>The record of %1 by &apos;%2&apos; in %3 stands</source>
        <translation>Rekordet på %1 poäng av ”%2” i %3 står sig</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Lines</source>
        <translation>Rader</translation>
    </message>
    <message>
        <source>Current piece:</source>
        <translation>Aktuell bit:</translation>
    </message>
    <message>
        <source>Next piece:</source>
        <translation>Nästa:</translation>
    </message>
    <message>
        <source>NEW GAME</source>
        <translation>NYTT SPEL</translation>
    </message>
    <message>
        <source>GAME OVER</source>
        <translation>SLUT</translation>
    </message>
    <message>
        <source>HALL OF FAME</source>
        <translation>TOPPLISTA</translation>
    </message>
    <message>
        <source>POINTS:</source>
        <translation>Poäng:</translation>
    </message>
    <message>
        <source>Stick</source>
        <translation>Pinne</translation>
    </message>
    <message>
        <source>Block</source>
        <translation>Kvadrat</translation>
    </message>
    <message>
        <source>Inverse L</source>
        <translation>Omvänt L</translation>
    </message>
    <message>
        <source>Orvandel Fallix, the game</source>
        <translation>Orvandel Fallix, spelet</translation>
    </message>
    <message>
        <source>NEW GAME starts a game. The left and right arrows move the piece, the down arrow moves it down, Ctrl turns it, Alt drops it. On a game pad: the D-pad or stick moves, A turns, B drops, Start pauses.</source>
        <translation>NYTT SPEL startar ett spel. Vänster- och högerpilen flyttar biten, nedåtpilen flyttar den nedåt, Ctrl vrider den, Alt släpper den. På en handkontroll: styrkorset eller spaken flyttar, A vrider, B släpper, Start pausar.</translation>
    </message>
    <message>
        <source>Well</source>
        <translation>Spelplan</translation>
    </message>
    <message>
        <source>No game</source>
        <translation>Inget spel</translation>
    </message>
    <message>
        <source>Next piece</source>
        <translation>Nästa bit</translation>
    </message>
    <message>
        <source>Points</source>
        <translation>Poäng</translation>
    </message>
    <message>
        <source>Playing</source>
        <translation>Spel pågår</translation>
    </message>
    <message>
        <source>Paused...</source>
        <translation>Pausat...</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>Pausat</translation>
    </message>
    <message>
        <source>Game over</source>
        <translation>Spelet är slut</translation>
    </message>
    <message>
        <source>Next piece: %1</source>
        <translation>Nästa bit: %1</translation>
    </message>
    <message>
        <source>Points: %1</source>
        <translation>Poäng: %1</translation>
    </message>
</context>
<context>
    <name>TForm2</name>
    <message>
        <source>HALL OF FAME</source>
        <translation>TOPPLISTA</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Spara</translation>
    </message>
    <message>
        <source>Unnamed</source>
        <translation>Namnlös</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Rekord</translation>
    </message>
    <message>
        <source>Record holder</source>
        <translation>Rekordhållare</translation>
    </message>
    <message>
        <source>Record: %1</source>
        <translation>Rekord: %1</translation>
    </message>
    <message>
        <source>The record of %1 was not saved</source>
        <translation>Rekordet på %1 poäng sparades inte</translation>
    </message>
</context>
<context>
    <name>TMainForm</name>
    <message>
        <source>Starting...</source>
        <translation>Startar...</translation>
    </message>
    <message>
        <source>Version 1.0</source>
        <translation>Version 1.0</translation>
    </message>
</context>
<context>
    <name>TVantoFallix</name>
    <message>
        <source>No pieces to initialize.</source>
        <translation>Inga bitar att initiera.</translation>
    </message>
    <message>
        <source>Piece %1 defines an empty matrix: &quot;%2&quot;.</source>
        <translation>Bit %1 definierar en tom matris: ”%2”.</translation>
    </message>
    <message>
        <source>Piece initialization failure; could not start a new game.</source>
        <translation>Det gick inte att initiera bitarna; kan inte starta ett nytt spel.</translation>
    </message>
    <message>
        <source>List index out of bounds (%1)</source>
        <translation>Listindex utanför gränserna (%1)</translation>
    </message>
</context>
</TS>
