<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>Application</name>
    <message>
        <source>Out of memory</source>
        <translation>Memoria insuficiente</translation>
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
Un juego de bloques que caen. Iniciado desde un terminal, guarda su récord,
hall.txt, en la carpeta actual.

  --data-folder  guardar el récord en la carpeta de datos, como hace la entrada
                 del menú del escritorio: ~/.local/share/fallix/hall.txt
                 ($XDG_DATA_HOME/fallix/hall.txt si se define XDG_DATA_HOME)
  --help         mostrar esta ayuda y salir

Teclas: las flechas izquierda y derecha mueven la pieza, Abajo la baja, Ctrl
la gira, Alt la deja caer. Con un mando: la cruceta o el stick izquierdo mueve,
el botón inferior (A, Cruz) gira, el botón derecho (B, Círculo) deja caer,
Start pausa o empieza una partida.
</translation>
    </message>
</context>
<context>
    <name>Convert</name>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>«%1» no es un número entero válido</translation>
    </message>
</context>
<context>
    <name>Record</name>
    <message>
        <source>Cannot create file %1</source>
        <translation>No se puede crear el archivo %1</translation>
    </message>
    <message>
        <source>Cannot open file %1</source>
        <translation>No se puede abrir el archivo %1</translation>
    </message>
    <message>
        <source>Stream read error in file %1</source>
        <translation>Error de lectura en el archivo %1</translation>
    </message>
    <message>
        <source>File %1 is too large</source>
        <translation>El archivo %1 es demasiado grande</translation>
    </message>
    <message>
        <source>Stream write error</source>
        <translation>Error de escritura</translation>
    </message>
    <message>
        <source>File %1 is in use by another program</source>
        <translation>El archivo %1 está en uso por otro programa</translation>
    </message>
    <message>
        <source>The record of %1 by &apos;%2&apos; in %3 stands</source>
        <translation>Se mantiene el récord de %1 puntos de «%2» en %3</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Lines</source>
        <translation>Líneas</translation>
    </message>
    <message>
        <source>Current piece:</source>
        <translation>Pieza actual:</translation>
    </message>
    <message>
        <source>Next piece:</source>
        <translation>Siguiente:</translation>
    </message>
    <message>
        <source>NEW GAME</source>
        <translation>NUEVA PARTIDA</translation>
    </message>
    <message>
        <source>GAME OVER</source>
        <translation>FIN</translation>
    </message>
    <message>
        <source>HALL OF FAME</source>
        <translation>RÉCORDS</translation>
    </message>
    <message>
        <source>POINTS:</source>
        <translation>PUNTOS:</translation>
    </message>
    <message>
        <source>Stick</source>
        <translation>Barra</translation>
    </message>
    <message>
        <source>Block</source>
        <translation>Cuadrado</translation>
    </message>
    <message>
        <source>Inverse L</source>
        <translation>L invertida</translation>
    </message>
    <message>
        <source>Orvandel Fallix, the game</source>
        <translation>Orvandel Fallix, el juego</translation>
    </message>
    <message>
        <source>NEW GAME starts a game. The left and right arrows move the piece, the down arrow moves it down, Ctrl turns it, Alt drops it. On a game pad: the D-pad or stick moves, A turns, B drops, Start pauses.</source>
        <translation>NUEVA PARTIDA empieza una partida. Las flechas izquierda y derecha mueven la pieza, la flecha abajo la baja, Ctrl la gira, Alt la deja caer. Con un mando: la cruceta o el stick mueve, A gira, B deja caer, Start pausa.</translation>
    </message>
    <message>
        <source>Well</source>
        <translation>Pozo</translation>
    </message>
    <message>
        <source>No game</source>
        <translation>Sin partida</translation>
    </message>
    <message>
        <source>Next piece</source>
        <translation>Pieza siguiente</translation>
    </message>
    <message>
        <source>Points</source>
        <translation>Puntos</translation>
    </message>
    <message>
        <source>Playing</source>
        <translation>Jugando</translation>
    </message>
    <message>
        <source>Paused...</source>
        <translation>En pausa...</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>En pausa</translation>
    </message>
    <message>
        <source>Game over</source>
        <translation>Fin del juego</translation>
    </message>
    <message>
        <source>Next piece: %1</source>
        <translation>Pieza siguiente: %1</translation>
    </message>
    <message>
        <source>Points: %1</source>
        <translation>Puntos: %1</translation>
    </message>
</context>
<context>
    <name>TForm2</name>
    <message>
        <source>HALL OF FAME</source>
        <translation>RÉCORDS</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Unnamed</source>
        <translation>Anónimo</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Récord</translation>
    </message>
    <message>
        <source>Record holder</source>
        <translation>Poseedor del récord</translation>
    </message>
    <message>
        <source>Record: %1</source>
        <translation>Récord: %1</translation>
    </message>
    <message>
        <source>The record of %1 was not saved</source>
        <translation>El récord de %1 puntos no se ha guardado</translation>
    </message>
</context>
<context>
    <name>TMainForm</name>
    <message>
        <source>Starting...</source>
        <translation>Iniciando...</translation>
    </message>
    <message>
        <source>Version 1.0</source>
        <translation>Versión 1.0</translation>
    </message>
</context>
<context>
    <name>TVantoFallix</name>
    <message>
        <source>No pieces to initialize.</source>
        <translation>No hay piezas que inicializar.</translation>
    </message>
    <message>
        <source>Piece %1 defines an empty matrix: &quot;%2&quot;.</source>
        <translation>La pieza %1 define una matriz vacía: «%2».</translation>
    </message>
    <message>
        <source>Piece initialization failure; could not start a new game.</source>
        <translation>Error al inicializar las piezas; no se pudo empezar una partida nueva.</translation>
    </message>
    <message>
        <source>List index out of bounds (%1)</source>
        <translation>Índice de lista fuera de rango (%1)</translation>
    </message>
</context>
</TS>
