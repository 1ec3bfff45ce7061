<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl">
<context>
    <name>Application</name>
    <message>
        <source>Out of memory</source>
        <translation>Brak pamięci</translation>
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
        <translation>Użycie: fallix [--data-folder]
Gra ze spadającymi klockami. Uruchomiona z terminala trzyma swój rekord,
hall.txt, w bieżącym katalogu.

  --data-folder  trzymać rekord w katalogu danych, jak robi to pozycja
                 w menu pulpitu: ~/.local/share/fallix/hall.txt
                 ($XDG_DATA_HOME/fallix/hall.txt, gdy ustawiono XDG_DATA_HOME)
  --help         pokazać tę pomoc i zakończyć

Klawisze: strzałki w lewo i w prawo przesuwają klocek, w dół go opuszcza, Ctrl
go obraca, Alt go zrzuca. Pad: krzyżak lub lewa gałka przesuwa, dolny przycisk
(A, Krzyżyk) obraca, prawy przycisk (B, Kółko) zrzuca, Start wstrzymuje grę
lub ją rozpoczyna.
</translation>
    </message>
</context>
<context>
    <name>Convert</name>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>„%1” nie jest prawidłową liczbą całkowitą</translation>
    </message>
</context>
<context>
    <name>Record</name>
    <message>
        <source>Cannot create file %1</source>
        <translation>Nie można utworzyć pliku %1</translation>
    </message>
    <message>
        <source>Cannot open file %1</source>
        <translation>Nie można otworzyć pliku %1</translation>
    </message>
    <message>
        <source>Stream read error in file %1</source>
        <translation>Błąd odczytu pliku %1</translation>
    </message>
    <message>
        <source>File %1 is too large</source>
        <translation>Plik %1 jest za duży</translation>
    </message>
    <message>
        <source>Stream write error</source>
        <translation>Błąd zapisu</translation>
    </message>
    <message>
        <source>File %1 is in use by another program</source>
        <translation>Plik %1 jest używany przez inny program</translation>
    </message>
    <message>
        <source>The record of %1 by &apos;%2&apos; in %3 stands</source>
        <translation>Rekord %1 punktów gracza „%2” w %3 pozostaje</translation>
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
        <translation>Bieżący klocek:</translation>
    </message>
    <message>
        <source>Next piece:</source>
        <translation>Następny:</translation>
    </message>
    <message>
        <source>NEW GAME</source>
        <translation>NOWA GRA</translation>
    </message>
    <message>
        <source>GAME OVER</source>
        <translation>KONIEC GRY</translation>
    </message>
    <message>
        <source>HALL OF FAME</source>
        <translation>REKORDY</translation>
    </message>
    <message>
        <source>POINTS:</source>
        <translation>PUNKTY:</translation>
    </message>
    <message>
        <source>Stick</source>
        <translation>Belka</translation>
    </message>
    <message>
        <source>Block</source>
        <translation>Kwadrat</translation>
    </message>
    <message>
        <source>Inverse L</source>
        <translation>Odwrócone L</translation>
    </message>
    <message>
        <source>Orvandel Fallix, the game</source>
        <translation>Orvandel Fallix, gra</translation>
    </message>
    <message>
        <source>NEW GAME starts a game. The left and right arrows move the piece, the down arrow moves it down, Ctrl turns it, Alt drops it. On a game pad: the D-pad or stick moves, A turns, B drops, Start pauses.</source>
        <translation>NOWA GRA rozpoczyna grę. Strzałki w lewo i w prawo przesuwają klocek, strzałka w dół opuszcza go, Ctrl go obraca, Alt go zrzuca. Na padzie: krzyżak lub gałka przesuwa, A obraca, B zrzuca, Start wstrzymuje.</translation>
    </message>
    <message>
        <source>Well</source>
        <translation>Studnia</translation>
    </message>
    <message>
        <source>No game</source>
        <translation>Brak gry</translation>
    </message>
    <message>
        <source>Next piece</source>
        <translation>Następny klocek</translation>
    </message>
    <message>
        <source>Points</source>
        <translation>Punkty</translation>
    </message>
    <message>
        <source>Playing</source>
        <translation>Gra trwa</translation>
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
        <translation>Koniec gry</translation>
    </message>
    <message>
        <source>Next piece: %1</source>
        <translation>Następny klocek: %1</translation>
    </message>
    <message>
        <source>Points: %1</source>
        <translation>Punkty: %1</translation>
    </message>
</context>
<context>
    <name>TForm2</name>
    <message>
        <source>HALL OF FAME</source>
        <translation>REKORDY</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Zapisz</translation>
    </message>
    <message>
        <source>Unnamed</source>
        <translation>Anonim</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Rekord</translation>
    </message>
    <message>
        <source>Record holder</source>
        <translation>Rekordzista</translation>
    </message>
    <message>
        <source>Record: %1</source>
        <translation>Rekord: %1</translation>
    </message>
    <message>
        <source>The record of %1 was not saved</source>
        <translation>Rekord %1 punktów nie został zapisany</translation>
    </message>
</context>
<context>
    <name>TMainForm</name>
    <message>
        <source>Starting...</source>
        <translation>Uruchamianie...</translation>
    </message>
    <message>
        <source>Version 1.0</source>
        <translation>Wersja 1.0</translation>
    </message>
</context>
<context>
    <name>TVantoFallix</name>
    <message>
        <source>No pieces to initialize.</source>
        <translation>Brak klocków do zainicjowania.</translation>
    </message>
    <message>
        <source>Piece %1 defines an empty matrix: &quot;%2&quot;.</source>
        <translation>Klocek %1 definiuje pustą macierz: „%2”.</translation>
    </message>
    <message>
        <source>Piece initialization failure; could not start a new game.</source>
        <translation>Nie udało się zainicjować klocków; nie można rozpocząć nowej gry.</translation>
    </message>
    <message>
        <source>List index out of bounds (%1)</source>
        <translation>Indeks listy poza zakresem (%1)</translation>
    </message>
</context>
</TS>
