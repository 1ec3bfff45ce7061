<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="nl">
<context>
    <name>Application</name>
    <message>
        <source>Out of memory</source>
        <translation>Onvoldoende geheugen</translation>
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
        <translation>Gebruik: fallix [--data-folder]
Een spel met vallende blokken. Gestart vanuit een terminal bewaart het zijn
record, hall.txt, in de huidige map.

  --data-folder  het record in de gegevensmap bewaren, zoals het menu-item
                 van het bureaublad doet: ~/.local/share/fallix/hall.txt
                 ($XDG_DATA_HOME/fallix/hall.txt als XDG_DATA_HOME gezet is)
  --help         deze hulp tonen en stoppen

Toetsen: de pijltjes links en rechts verplaatsen het blok, Omlaag laat het
zakken, Ctrl draait het, Alt laat het vallen. Op een gamepad: de D-pad of de
linkerstick verplaatst, de onderste knop (A, Kruis) draait, de rechterknop
(B, Rondje) laat vallen, Start pauzeert of start een spel.
</translation>
    </message>
</context>
<context>
    <name>Convert</name>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>‘%1’ is geen geldig geheel getal</translation>
    </message>
</context>
<context>
    <name>Record</name>
    <message>
        <source>Cannot create file %1</source>
        <translation>Kan bestand %1 niet aanmaken</translation>
    </message>
    <message>
        <source>Cannot open file %1</source>
        <translation>Kan bestand %1 niet openen</translation>
    </message>
    <message>
        <source>Stream read error in file %1</source>
        <translation>Leesfout in bestand %1</translation>
    </message>
    <message>
        <source>File %1 is too large</source>
        <translation>Bestand %1 is te groot</translation>
    </message>
    <message>
        <source>Stream write error</source>
        <translation>Schrijffout</translation>
    </message>
    <message>
        <source>File %1 is in use by another program</source>
        <translation>Bestand %1 is in gebruik door een ander programma</translation>
    </message>
    <message>
        <source>The record of %1 by &apos;%2&apos; in %3 stands</source>
        <translation>Het record van %1 punten van ‘%2’ in %3 blijft staan</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Lines</source>
        <translation>Rijen</translation>
    </message>
    <message>
        <source>Current piece:</source>
        <translation>Huidig blok:</translation>
    </message>
    <message>
        <source>Next piece:</source>
        <translation>Volgende:</translation>
    </message>
    <message>
        <source>NEW GAME</source>
        <translation>NIEUW SPEL</translation>
    </message>
    <message>
        <source>GAME OVER</source>
        <translation>AFGELOPEN</translation>
    </message>
    <message>
        <source>HALL OF FAME</source>
        <translation>ERELIJST</translation>
    </message>
    <message>
        <source>POINTS:</source>
        <translation>PUNTEN:</translation>
    </message>
    <message>
        <source>Stick</source>
        <translation>Staaf</translation>
    </message>
    <message>
        <source>Block</source>
        <translation>Vierkant</translation>
    </message>
    <message>
        <source>Inverse L</source>
        <translation>Omgekeerde L</translation>
    </message>
    <message>
        <source>Orvandel Fallix, the game</source>
        <translation>Orvandel Fallix, het spel</translation>
    </message>
    <message>
        <source>NEW GAME starts a game. The left and right arrows move the piece, the down arrow moves it down, Ctrl turns it, Alt drops it. On a game pad: the D-pad or stick moves, A turns, B drops, Start pauses.</source>
        <translation>NIEUW SPEL start een spel. De pijltjes links en rechts verplaatsen het blok, het pijltje omlaag laat het zakken, Ctrl draait het, Alt laat het vallen. Op een gamepad: de D-pad of de stick verplaatst, A draait, B laat vallen, Start pauzeert.</translation>
    </message>
    <message>
        <source>Well</source>
        <translation>Speelveld</translation>
    </message>
    <message>
        <source>No game</source>
        <translation>Geen spel</translation>
    </message>
    <message>
        <source>Next piece</source>
        <translation>Volgend blok</translation>
    </message>
    <message>
        <source>Points</source>
        <translation>Punten</translation>
    </message>
    <message>
        <source>Playing</source>
        <translation>Spel loopt</translation>
    </message>
    <message>
        <source>Paused...</source>
        <translation>Pauze...</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>Pauze</translation>
    </message>
    <message>
        <source>Game over</source>
        <translation>Afgelopen</translation>
    </message>
    <message>
        <source>Next piece: %1</source>
        <translation>Volgend blok: %1</translation>
    </message>
    <message>
        <source>Points: %1</source>
        <translation>Punten: %1</translation>
    </message>
</context>
<context>
    <name>TForm2</name>
    <message>
        <source>HALL OF FAME</source>
        <translation>ERELIJST</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Bewaar</translation>
    </message>
    <message>
        <source>Unnamed</source>
        <translation>Naamloos</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Record</translation>
    </message>
    <message>
        <source>Record holder</source>
        <translation>Recordhouder</translation>
    </message>
    <message>
        <source>Record: %1</source>
        <translation>Record: %1</translation>
    </message>
    <message>
        <source>The record of %1 was not saved</source>
        <translation>Het record van %1 punten is niet opgeslagen</translation>
    </message>
</context>
<context>
    <name>TMainForm</name>
    <message>
        <source>Starting...</source>
        <translation>Starten...</translation>
    </message>
    <message>
        <source>Version 1.0</source>
        <translation>Versie 1.0</translation>
    </message>
</context>
<context>
    <name>TVantoFallix</name>
    <message>
        <source>No pieces to initialize.</source>
        <translation>Geen blokken om te initialiseren.</translation>
    </message>
    <message>
        <source>Piece %1 defines an empty matrix: &quot;%2&quot;.</source>
        <translation>Blok %1 definieert een lege matrix: ‘%2’.</translation>
    </message>
    <message>
        <source>Piece initialization failure; could not start a new game.</source>
        <translation>Initialiseren van de blokken mislukt; kan geen nieuw spel starten.</translation>
    </message>
    <message>
        <source>List index out of bounds (%1)</source>
        <translation>Lijstindex buiten bereik (%1)</translation>
    </message>
</context>
</TS>
