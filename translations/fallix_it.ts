<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it">
<context>
    <name>Application</name>
    <message>
        <source>Out of memory</source>
        <translation>Memoria insufficiente</translation>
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
        <translation>Uso: fallix [--data-folder]
Un gioco di blocchi che cadono. Avviato da un terminale, tiene il suo record,
hall.txt, nella cartella corrente.

  --data-folder  tenere il record nella cartella dei dati, come fa la voce
                 del menu del desktop: ~/.local/share/fallix/hall.txt
                 ($XDG_DATA_HOME/fallix/hall.txt se XDG_DATA_HOME è impostata)
  --help         mostrare questo aiuto e uscire

Tasti: le frecce sinistra e destra spostano il pezzo, Giù lo fa scendere,
Ctrl lo ruota, Alt lo fa cadere. Con un gamepad: la croce direzionale o lo
stick sinistro sposta, il tasto in basso (A, Croce) ruota, il tasto a destra
(B, Cerchio) fa cadere, Start mette in pausa o avvia una partita.
</translation>
    </message>
</context>
<context>
    <name>Convert</name>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>«%1» non è un numero intero valido</translation>
    </message>
</context>
<context>
    <name>Record</name>
    <message>
        <source>Cannot create file %1</source>
        <translation>Impossibile creare il file %1</translation>
    </message>
    <message>
        <source>Cannot open file %1</source>
        <translation>Impossibile aprire il file %1</translation>
    </message>
    <message>
        <source>Stream read error in file %1</source>
        <translation>Errore di lettura nel file %1</translation>
    </message>
    <message>
        <source>File %1 is too large</source>
        <translation>Il file %1 è troppo grande</translation>
    </message>
    <message>
        <source>Stream write error</source>
        <translation>Errore di scrittura</translation>
    </message>
    <message>
        <source>File %1 is in use by another program</source>
        <translation>Il file %1 è in uso da un altro programma</translation>
    </message>
    <message>
        <source>The record of %1 by &apos;%2&apos; in %3 stands</source>
        <translation>Resta valido il record di %1 punti di «%2» in %3</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Lines</source>
        <translation>Linee</translation>
    </message>
    <message>
        <source>Current piece:</source>
        <translation>Pezzo attuale:</translation>
    </message>
    <message>
        <source>Next piece:</source>
        <translation>Prossimo:</translation>
    </message>
    <message>
        <source>NEW GAME</source>
        <translation>NUOVA PARTITA</translation>
    </message>
    <message>
        <source>GAME OVER</source>
        <translation>FINE</translation>
    </message>
    <message>
        <source>HALL OF FAME</source>
        <translation>ALBO D’ORO</translation>
    </message>
    <message>
        <source>POINTS:</source>
        <translation>PUNTI:</translation>
    </message>
    <message>
        <source>Stick</source>
        <translation>Barra</translation>
    </message>
    <message>
        <source>Block</source>
        <translation>Quadrato</translation>
    </message>
    <message>
        <source>Inverse L</source>
        <translation>L rovesciata</translation>
    </message>
    <message>
        <source>Orvandel Fallix, the game</source>
        <translation>Orvandel Fallix, il gioco</translation>
    </message>
    <message>
        <source>NEW GAME starts a game. The left and right arrows move the piece, the down arrow moves it down, Ctrl turns it, Alt drops it. On a game pad: the D-pad or stick moves, A turns, B drops, Start pauses.</source>
        <translation>NUOVA PARTITA avvia una partita. Le frecce sinistra e destra spostano il pezzo, la freccia giù lo fa scendere, Ctrl lo ruota, Alt lo fa cadere. Con un gamepad: la croce direzionale o lo stick sposta, A ruota, B fa cadere, Start mette in pausa.</translation>
    </message>
    <message>
        <source>Well</source>
        <translation>Pozzo</translation>
    </message>
    <message>
        <source>No game</source>
        <translation>Nessuna partita</translation>
    </message>
    <message>
        <source>Next piece</source>
        <translation>Pezzo successivo</translation>
    </message>
    <message>
        <source>Points</source>
        <translation>Punti</translation>
    </message>
    <message>
        <source>Playing</source>
        <translation>In gioco</translation>
    </message>
    <message>
        <source>Paused...</source>
        <translation>In pausa...</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>In pausa</translation>
    </message>
    <message>
        <source>Game over</source>
        <translation>Fine partita</translation>
    </message>
    <message>
        <source>Next piece: %1</source>
        <translation>Pezzo successivo: %1</translation>
    </message>
    <message>
        <source>Points: %1</source>
        <translation>Punti: %1</translation>
    </message>
</context>
<context>
    <name>TForm2</name>
    <message>
        <source>HALL OF FAME</source>
        <translation>ALBO D’ORO</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Salva</translation>
    </message>
    <message>
        <source>Unnamed</source>
        <translation>Anonimo</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Record</translation>
    </message>
    <message>
        <source>Record holder</source>
        <translation>Detentore del record</translation>
    </message>
    <message>
        <source>Record: %1</source>
        <translation>Record: %1</translation>
    </message>
    <message>
        <source>The record of %1 was not saved</source>
        <translation>Il record di %1 punti non è stato salvato</translation>
    </message>
</context>
<context>
    <name>TMainForm</name>
    <message>
        <source>Starting...</source>
        <translation>Avvio...</translation>
    </message>
    <message>
        <source>Version 1.0</source>
        <translation>Versione 1.0</translation>
    </message>
</context>
<context>
    <name>TVantoFallix</name>
    <message>
        <source>No pieces to initialize.</source>
        <translation>Nessun pezzo da inizializzare.</translation>
    </message>
    <message>
        <source>Piece %1 defines an empty matrix: &quot;%2&quot;.</source>
        <translation>Il pezzo %1 definisce una matrice vuota: «%2».</translation>
    </message>
    <message>
        <source>Piece initialization failure; could not start a new game.</source>
        <translation>Inizializzazione dei pezzi non riuscita; impossibile avviare una nuova partita.</translation>
    </message>
    <message>
        <source>List index out of bounds (%1)</source>
        <translation>Indice di lista fuori intervallo (%1)</translation>
    </message>
</context>
</TS>
