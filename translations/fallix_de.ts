<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>Application</name>
    <message>
        <source>Out of memory</source>
        <translation>Nicht genug Speicher</translation>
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
        <translation>Aufruf: fallix [--data-folder]
Ein Spiel mit fallenden Steinen. Aus einem Terminal gestartet, legt es seinen
Rekord, hall.txt, im aktuellen Ordner ab.

  --data-folder  den Rekord stattdessen im Datenordner ablegen, wie der Eintrag
                 im Desktop-Menü: ~/.local/share/fallix/hall.txt
                 ($XDG_DATA_HOME/fallix/hall.txt bei gesetztem XDG_DATA_HOME)
  --help         diese Hilfe zeigen und beenden

Tasten: Pfeil links und rechts bewegen den Stein, Pfeil runter senkt ihn,
Strg dreht ihn, Alt lässt ihn fallen. Gamepad: Steuerkreuz oder linker Stick
bewegt, untere Taste (A, Kreuz) dreht, rechte Taste (B, Kreis) lässt fallen,
Start hält an oder startet ein Spiel.
</translation>
    </message>
</context>
<context>
    <name>Convert</name>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>„%1“ ist keine gültige Ganzzahl</translation>
    </message>
</context>
<context>
    <name>Record</name>
    <message>
        <source>Cannot create file %1</source>
        <translation>Datei %1 kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>Cannot open file %1</source>
        <translation>Datei %1 kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>Stream read error in file %1</source>
        <translation>Lesefehler in Datei %1</translation>
    </message>
    <message>
        <source>File %1 is too large</source>
        <translation>Datei %1 ist zu groß</translation>
    </message>
    <message>
        <source>Stream write error</source>
        <translation>Schreibfehler</translation>
    </message>
    <message>
        <source>File %1 is in use by another program</source>
        <translation>Datei %1 wird von einem anderen Programm verwendet</translation>
    </message>
    <message>
        <source>The record of %1 by &apos;%2&apos; in %3 stands</source>
        <translation>Der Rekord von „%2“ mit %1 Punkten in %3 bleibt bestehen</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Lines</source>
        <translation>Reihen</translation>
    </message>
    <message>
        <source>Current piece:</source>
        <translation>Aktueller Stein:</translation>
    </message>
    <message>
        <source>Next piece:</source>
        <translation>Nächster:</translation>
    </message>
    <message>
        <source>NEW GAME</source>
        <translation>NEUES SPIEL</translation>
    </message>
    <message>
        <source>GAME OVER</source>
        <translation>SPIEL AUS</translation>
    </message>
    <message>
        <source>HALL OF FAME</source>
        <translation>BESTENLISTE</translation>
    </message>
    <message>
        <source>POINTS:</source>
        <translation>PUNKTE:</translation>
    </message>
    <message>
        <source>Stick</source>
        <translation>Stab</translation>
    </message>
    <message>
        <source>Block</source>
        <translation>Quadrat</translation>
    </message>
    <message>
        <source>Inverse L</source>
        <translation>Umgekehrtes L</translation>
    </message>
    <message>
        <source>Orvandel Fallix, the game</source>
        <translation>Orvandel Fallix, das Spiel</translation>
    </message>
    <message>
        <source>NEW GAME starts a game. The left and right arrows move the piece, the down arrow moves it down, Ctrl turns it, Alt drops it. On a game pad: the D-pad or stick moves, A turns, B drops, Start pauses.</source>
        <translation>NEUES SPIEL startet ein Spiel. Die Pfeiltasten links und rechts bewegen den Stein, die Pfeiltaste nach unten bewegt ihn nach unten, Strg dreht ihn, Alt lässt ihn fallen. Am Gamepad: Steuerkreuz oder Stick bewegt, A dreht, B lässt fallen, Start hält an.</translation>
    </message>
    <message>
        <source>Well</source>
        <translation>Spielfeld</translation>
    </message>
    <message>
        <source>No game</source>
        <translation>Kein Spiel</translation>
    </message>
    <message>
        <source>Next piece</source>
        <translation>Nächster Stein</translation>
    </message>
    <message>
        <source>Points</source>
        <translation>Punkte</translation>
    </message>
    <message>
        <source>Playing</source>
        <translation>Spiel läuft</translation>
    </message>
    <message>
        <source>Paused...</source>
        <translation>Pause...</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Game over</source>
        <translation>Spiel aus</translation>
    </message>
    <message>
        <source>Next piece: %1</source>
        <translation>Nächster Stein: %1</translation>
    </message>
    <message>
        <source>Points: %1</source>
        <translation>Punkte: %1</translation>
    </message>
</context>
<context>
    <name>TForm2</name>
    <message>
        <source>HALL OF FAME</source>
        <translation>BESTENLISTE</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Sichern</translation>
    </message>
    <message>
        <source>Unnamed</source>
        <translation>Namenlos</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Rekord</translation>
    </message>
    <message>
        <source>Record holder</source>
        <translation>Rekordhalter</translation>
    </message>
    <message>
        <source>Record: %1</source>
        <translation>Rekord: %1</translation>
    </message>
    <message>
        <source>The record of %1 was not saved</source>
        <translation>Der Rekord von %1 Punkten wurde nicht gespeichert</translation>
    </message>
</context>
<context>
    <name>TMainForm</name>
    <message>
        <source>Starting...</source>
        <translation>Startet...</translation>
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
        <translation>Keine Steine zum Initialisieren.</translation>
    </message>
    <message>
        <source>Piece %1 defines an empty matrix: &quot;%2&quot;.</source>
        <translation>Stein %1 legt eine leere Matrix fest: „%2“.</translation>
    </message>
    <message>
        <source>Piece initialization failure; could not start a new game.</source>
        <translation>Initialisierung der Steine fehlgeschlagen; kein neues Spiel möglich.</translation>
    </message>
    <message>
        <source>List index out of bounds (%1)</source>
        <translation>Listenindex außerhalb des gültigen Bereichs (%1)</translation>
    </message>
</context>
</TS>
