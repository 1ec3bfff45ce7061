<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR">
<context>
    <name>Application</name>
    <message>
        <source>Out of memory</source>
        <translation>Memória insuficiente</translation>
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
Um jogo de blocos que caem. Iniciado de um terminal, ele guarda o recorde,
hall.txt, na pasta atual.

  --data-folder  guardar o recorde na pasta de dados, como faz o item do menu
                 da área de trabalho: ~/.local/share/fallix/hall.txt
                 ($XDG_DATA_HOME/fallix/hall.txt se houver XDG_DATA_HOME)
  --help         mostrar esta ajuda e sair

Teclas: as setas para a esquerda e para a direita movem a peça, Baixo a faz
descer, Ctrl a gira, Alt a derruba. No controle: o direcional ou o analógico
esquerdo move, o botão de baixo (A, X) gira, o botão da direita (B, Círculo)
derruba, Start pausa ou começa uma partida.
</translation>
    </message>
</context>
<context>
    <name>Convert</name>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>“%1” não é um número inteiro válido</translation>
    </message>
</context>
<context>
    <name>Record</name>
    <message>
        <source>Cannot create file %1</source>
        <translation>Não é possível criar o arquivo %1</translation>
    </message>
    <message>
        <source>Cannot open file %1</source>
        <translation>Não é possível abrir o arquivo %1</translation>
    </message>
    <message>
        <source>Stream read error in file %1</source>
        <translation>Erro de leitura no arquivo %1</translation>
    </message>
    <message>
        <source>File %1 is too large</source>
        <translation>O arquivo %1 é grande demais</translation>
    </message>
    <message>
        <source>Stream write error</source>
        <translation>Erro de gravação</translation>
    </message>
    <message>
        <source>File %1 is in use by another program</source>
        <translation>O arquivo %1 está em uso por outro programa</translation>
    </message>
    <message>
        <source>The record of %1 by &apos;%2&apos; in %3 stands</source>
        <translation>Continua valendo o recorde de %1 pontos de “%2” em %3</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Lines</source>
        <translation>Linhas</translation>
    </message>
    <message>
        <source>Current piece:</source>
        <translation>Peça atual:</translation>
    </message>
    <message>
        <source>Next piece:</source>
        <translation>Próxima:</translation>
    </message>
    <message>
        <source>NEW GAME</source>
        <translation>NOVO JOGO</translation>
    </message>
    <message>
        <source>GAME OVER</source>
        <translation>FIM</translation>
    </message>
    <message>
        <source>HALL OF FAME</source>
        <translation>HALL DA FAMA</translation>
    </message>
    <message>
        <source>POINTS:</source>
        <translation>PONTOS:</translation>
    </message>
    <message>
        <source>Stick</source>
        <translation>Barra</translation>
    </message>
    <message>
        <source>Block</source>
        <translation>Quadrado</translation>
    </message>
    <message>
        <source>Inverse L</source>
        <translation>L invertido</translation>
    </message>
    <message>
        <source>Orvandel Fallix, the game</source>
        <translation>Orvandel Fallix, o jogo</translation>
    </message>
    <message>
        <source>NEW GAME starts a game. The left and right arrows move the piece, the down arrow moves it down, Ctrl turns it, Alt drops it. On a game pad: the D-pad or stick moves, A turns, B drops, Start pauses.</source>
        <translation>NOVO JOGO começa uma partida. As setas para a esquerda e para a direita movem a peça, a seta para baixo a faz descer, Ctrl a gira, Alt a derruba. No controle: o direcional ou o analógico move, A gira, B derruba, Start pausa.</translation>
    </message>
    <message>
        <source>Well</source>
        <translation>Poço</translation>
    </message>
    <message>
        <source>No game</source>
        <translation>Nenhuma partida</translation>
    </message>
    <message>
        <source>Next piece</source>
        <translation>Próxima peça</translation>
    </message>
    <message>
        <source>Points</source>
        <translation>Pontos</translation>
    </message>
    <message>
        <source>Playing</source>
        <translation>Jogando</translation>
    </message>
    <message>
        <source>Paused...</source>
        <translation>Pausado...</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>Pausado</translation>
    </message>
    <message>
        <source>Game over</source>
        <translation>Fim de jogo</translation>
    </message>
    <message>
        <source>Next piece: %1</source>
        <translation>Próxima peça: %1</translation>
    </message>
    <message>
        <source>Points: %1</source>
        <translation>Pontos: %1</translation>
    </message>
</context>
<context>
    <name>TForm2</name>
    <message>
        <source>HALL OF FAME</source>
        <translation>HALL DA FAMA</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Salvar</translation>
    </message>
    <message>
        <source>Unnamed</source>
        <translation>Anônimo</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Recorde</translation>
    </message>
    <message>
        <source>Record holder</source>
        <translation>Dono do recorde</translation>
    </message>
    <message>
        <source>Record: %1</source>
        <translation>Recorde: %1</translation>
    </message>
    <message>
        <source>The record of %1 was not saved</source>
        <translation>O recorde de %1 pontos não foi salvo</translation>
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
        <translation>Versão 1.0</translation>
    </message>
</context>
<context>
    <name>TVantoFallix</name>
    <message>
        <source>No pieces to initialize.</source>
        <translation>Nenhuma peça para inicializar.</translation>
    </message>
    <message>
        <source>Piece %1 defines an empty matrix: &quot;%2&quot;.</source>
        <translation>A peça %1 define uma matriz vazia: “%2”.</translation>
    </message>
    <message>
        <source>Piece initialization failure; could not start a new game.</source>
        <translation>Falha ao inicializar as peças; não foi possível começar um novo jogo.</translation>
    </message>
    <message>
        <source>List index out of bounds (%1)</source>
        <translation>Índice de lista fora dos limites (%1)</translation>
    </message>
</context>
</TS>
