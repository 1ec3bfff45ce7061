<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru">
<context>
    <name>Application</name>
    <message>
        <source>Out of memory</source>
        <translation>Недостаточно памяти</translation>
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
        <translation>Использование: fallix [--data-folder]
Головоломка с падающими фигурами. При запуске из терминала хранит рекорд,
hall.txt, в текущей папке.

  --data-folder  хранить рекорд в папке данных, как это делает пункт меню
                 рабочего стола: ~/.local/share/fallix/hall.txt
                 ($XDG_DATA_HOME/fallix/hall.txt, если задана XDG_DATA_HOME)
  --help         показать эту справку и выйти

Клавиши: стрелки влево и вправо двигают фигуру, вниз опускает её, Ctrl
поворачивает, Alt сбрасывает. Геймпад: крестовина или левый стик двигает,
нижняя кнопка (A, Крест) поворачивает, правая кнопка (B, Круг) сбрасывает,
Start ставит на паузу или начинает игру.
</translation>
    </message>
</context>
<context>
    <name>Convert</name>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>«%1» не является допустимым целым числом</translation>
    </message>
</context>
<context>
    <name>Record</name>
    <message>
        <source>Cannot create file %1</source>
        <translation>Не удаётся создать файл %1</translation>
    </message>
    <message>
        <source>Cannot open file %1</source>
        <translation>Не удаётся открыть файл %1</translation>
    </message>
    <message>
        <source>Stream read error in file %1</source>
        <translation>Ошибка чтения файла %1</translation>
    </message>
    <message>
        <source>File %1 is too large</source>
        <translation>Файл %1 слишком велик</translation>
    </message>
    <message>
        <source>Stream write error</source>
        <translation>Ошибка записи</translation>
    </message>
    <message>
        <source>File %1 is in use by another program</source>
        <translation>Файл %1 используется другой программой</translation>
    </message>
    <message>
        <source>The record of %1 by &apos;%2&apos; in %3 stands</source>
        <translation>Рекорд %1 очков игрока «%2» в %3 остаётся в силе</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Lines</source>
        <translation>Ряды</translation>
    </message>
    <message>
        <source>Current piece:</source>
        <translation>Текущая фигура:</translation>
    </message>
    <message>
        <source>Next piece:</source>
        <translation>Следующая:</translation>
    </message>
    <message>
        <source>NEW GAME</source>
        <translation>НОВАЯ ИГРА</translation>
    </message>
    <message>
        <source>GAME OVER</source>
        <translation>КОНЕЦ</translation>
    </message>
    <message>
        <source>HALL OF FAME</source>
        <translation>ЗАЛ СЛАВЫ</translation>
    </message>
    <message>
        <source>POINTS:</source>
        <translation>ОЧКИ:</translation>
    </message>
    <message>
        <source>Stick</source>
        <translation>Палка</translation>
    </message>
    <message>
        <source>Block</source>
        <translation>Квадрат</translation>
    </message>
    <message>
        <source>Inverse L</source>
        <translation>Зеркальная L</translation>
    </message>
    <message>
        <source>Orvandel Fallix, the game</source>
        <translation>Orvandel Fallix, игра</translation>
    </message>
    <message>
        <source>NEW GAME starts a game. The left and right arrows move the piece, the down arrow moves it down, Ctrl turns it, Alt drops it. On a game pad: the D-pad or stick moves, A turns, B drops, Start pauses.</source>
        <translation>НОВАЯ ИГРА начинает игру. Стрелки влево и вправо двигают фигуру, стрелка вниз опускает её, Ctrl поворачивает, Alt сбрасывает. На геймпаде: крестовина или стик двигает, A поворачивает, B сбрасывает, Start ставит на паузу.</translation>
    </message>
    <message>
        <source>Well</source>
        <translation>Стакан</translation>
    </message>
    <message>
        <source>No game</source>
        <translation>Нет игры</translation>
    </message>
    <message>
        <source>Next piece</source>
        <translation>Следующая фигура</translation>
    </message>
    <message>
        <source>Points</source>
        <translation>Очки</translation>
    </message>
    <message>
        <source>Playing</source>
        <translation>Идёт игра</translation>
    </message>
    <message>
        <source>Paused...</source>
        <translation>Пауза...</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>Пауза</translation>
    </message>
    <message>
        <source>Game over</source>
        <translation>Конец игры</translation>
    </message>
    <message>
        <source>Next piece: %1</source>
        <translation>Следующая фигура: %1</translation>
    </message>
    <message>
        <source>Points: %1</source>
        <translation>Очки: %1</translation>
    </message>
</context>
<context>
    <name>TForm2</name>
    <message>
        <source>HALL OF FAME</source>
        <translation>ЗАЛ СЛАВЫ</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Готово</translation>
    </message>
    <message>
        <source>Unnamed</source>
        <translation>Аноним</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Рекорд</translation>
    </message>
    <message>
        <source>Record holder</source>
        <translation>Обладатель рекорда</translation>
    </message>
    <message>
        <source>Record: %1</source>
        <translation>Рекорд: %1</translation>
    </message>
    <message>
        <source>The record of %1 was not saved</source>
        <translation>Рекорд %1 очков не сохранён</translation>
    </message>
</context>
<context>
    <name>TMainForm</name>
    <message>
        <source>Starting...</source>
        <translation>Запуск...</translation>
    </message>
    <message>
        <source>Version 1.0</source>
        <translation>Версия 1.0</translation>
    </message>
</context>
<context>
    <name>TVantoFallix</name>
    <message>
        <source>No pieces to initialize.</source>
        <translation>Нет фигур для инициализации.</translation>
    </message>
    <message>
        <source>Piece %1 defines an empty matrix: &quot;%2&quot;.</source>
        <translation>Фигура %1 задаёт пустую матрицу: «%2».</translation>
    </message>
    <message>
        <source>Piece initialization failure; could not start a new game.</source>
        <translation>Не удалось инициализировать фигуры; новую игру начать нельзя.</translation>
    </message>
    <message>
        <source>List index out of bounds (%1)</source>
        <translation>Индекс списка вне диапазона (%1)</translation>
    </message>
</context>
</TS>
