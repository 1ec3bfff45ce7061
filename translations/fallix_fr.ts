<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>Application</name>
    <message>
        <source>Out of memory</source>
        <translation>Mémoire insuffisante</translation>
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
        <translation>Usage : fallix [--data-folder]
Un jeu de blocs qui tombent. Lancé depuis un terminal, il garde son record,
hall.txt, dans le dossier courant.

  --data-folder  garder le record dans le dossier de données, comme le fait
                 l’entrée du menu du bureau : ~/.local/share/fallix/hall.txt
                 ($XDG_DATA_HOME/fallix/hall.txt si XDG_DATA_HOME est défini)
  --help         afficher cette aide et quitter

Touches : les flèches gauche et droite déplacent la pièce, Bas la fait
descendre, Ctrl la tourne, Alt la fait tomber. À la manette : la croix ou le
stick gauche déplace, le bouton bas (A, Croix) tourne, le bouton droit
(B, Rond) fait tomber, Start met en pause ou lance une partie.
</translation>
    </message>
</context>
<context>
    <name>Convert</name>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>«&#xa0;%1&#xa0;» n’est pas un nombre entier valide</translation>
    </message>
</context>
<context>
    <name>Record</name>
    <message>
        <source>Cannot create file %1</source>
        <translation>Impossible de créer le fichier %1</translation>
    </message>
    <message>
        <source>Cannot open file %1</source>
        <translation>Impossible d’ouvrir le fichier %1</translation>
    </message>
    <message>
        <source>Stream read error in file %1</source>
        <translation>Erreur de lecture dans le fichier %1</translation>
    </message>
    <message>
        <source>File %1 is too large</source>
        <translation>Le fichier %1 est trop volumineux</translation>
    </message>
    <message>
        <source>Stream write error</source>
        <translation>Erreur d’écriture</translation>
    </message>
    <message>
        <source>File %1 is in use by another program</source>
        <translation>Le fichier %1 est utilisé par un autre programme</translation>
    </message>
    <message>
        <source>The record of %1 by &apos;%2&apos; in %3 stands</source>
        <translation>Le record de %1 points de «&#xa0;%2&#xa0;» dans %3 est maintenu</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Lines</source>
        <translation>Lignes</translation>
    </message>
    <message>
        <source>Current piece:</source>
        <translation>Pièce actuelle&#xa0;:</translation>
    </message>
    <message>
        <source>Next piece:</source>
        <translation>Suivante&#xa0;:</translation>
    </message>
    <message>
        <source>NEW GAME</source>
        <translation>NOUVEAU JEU</translation>
    </message>
    <message>
        <source>GAME OVER</source>
        <translation>FIN DU JEU</translation>
    </message>
    <message>
        <source>HALL OF FAME</source>
        <translation>PALMARÈS</translation>
    </message>
    <message>
        <source>POINTS:</source>
        <translation>POINTS&#xa0;:</translation>
    </message>
    <message>
        <source>Stick</source>
        <translation>Barre</translation>
    </message>
    <message>
        <source>Block</source>
        <translation>Carré</translation>
    </message>
    <message>
        <source>Inverse L</source>
        <translation>L inversé</translation>
    </message>
    <message>
        <source>Orvandel Fallix, the game</source>
        <translation>Orvandel Fallix, le jeu</translation>
    </message>
    <message>
        <source>NEW GAME starts a game. The left and right arrows move the piece, the down arrow moves it down, Ctrl turns it, Alt drops it. On a game pad: the D-pad or stick moves, A turns, B drops, Start pauses.</source>
        <translation>NOUVEAU JEU lance une partie. Les flèches gauche et droite déplacent la pièce, la flèche bas la fait descendre, Ctrl la tourne, Alt la fait tomber. À la manette&#xa0;: la croix ou le stick déplace, A tourne, B fait tomber, Start met en pause.</translation>
    </message>
    <message>
        <source>Well</source>
        <translation>Puits</translation>
    </message>
    <message>
        <source>No game</source>
        <translation>Aucune partie</translation>
    </message>
    <message>
        <source>Next piece</source>
        <translation>Pièce suivante</translation>
    </message>
    <message>
        <source>Points</source>
        <translation>Points</translation>
    </message>
    <message>
        <source>Playing</source>
        <translation>Partie en cours</translation>
    </message>
    <message>
        <source>Paused...</source>
        <translation>En pause...</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>En pause</translation>
    </message>
    <message>
        <source>Game over</source>
        <translation>Fin du jeu</translation>
    </message>
    <message>
        <source>Next piece: %1</source>
        <translation>Pièce suivante&#xa0;: %1</translation>
    </message>
    <message>
        <source>Points: %1</source>
        <translation>Points&#xa0;: %1</translation>
    </message>
</context>
<context>
    <name>TForm2</name>
    <message>
        <source>HALL OF FAME</source>
        <translation>PALMARÈS</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Valider</translation>
    </message>
    <message>
        <source>Unnamed</source>
        <translation>Anonyme</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Record</translation>
    </message>
    <message>
        <source>Record holder</source>
        <translation>Détenteur du record</translation>
    </message>
    <message>
        <source>Record: %1</source>
        <translation>Record&#xa0;: %1</translation>
    </message>
    <message>
        <source>The record of %1 was not saved</source>
        <translation>Le record de %1 points n’a pas été enregistré</translation>
    </message>
</context>
<context>
    <name>TMainForm</name>
    <message>
        <source>Starting...</source>
        <translation>Démarrage...</translation>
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
        <translation>Aucune pièce à initialiser.</translation>
    </message>
    <message>
        <source>Piece %1 defines an empty matrix: &quot;%2&quot;.</source>
        <translation>La pièce %1 définit une matrice vide&#xa0;: «&#xa0;%2&#xa0;».</translation>
    </message>
    <message>
        <source>Piece initialization failure; could not start a new game.</source>
        <translation>Échec de l’initialisation des pièces&#xa0;; impossible de lancer une nouvelle partie.</translation>
    </message>
    <message>
        <source>List index out of bounds (%1)</source>
        <translation>Index de liste hors limites (%1)</translation>
    </message>
</context>
</TS>
