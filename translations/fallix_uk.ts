<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="uk">
<context>
    <name>Application</name>
    <message>
        <source>Out of memory</source>
        <translation>Недостатньо пам’яті</translation>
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
        <translation>Використання: fallix [--data-folder]
Головоломка з падаючими фігурами. Запущена з термінала, зберігає рекорд,
hall.txt, у поточній теці.

  --data-folder  зберігати рекорд у теці даних, як це робить пункт меню
                 стільниці: ~/.local/share/fallix/hall.txt
                 ($XDG_DATA_HOME/fallix/hall.txt, якщо задано XDG_DATA_HOME)
  --help         показати цю довідку й вийти

Клавіші: стрілки ліворуч і праворуч рухають фігуру, вниз опускає її, Ctrl
повертає, Alt скидає. Геймпад: хрестовина або лівий стик рухає, нижня кнопка
(A, Хрест) повертає, права кнопка (B, Коло) скидає, Start ставить на паузу
або починає гру.
</translation>
    </message>
</context>
<context>
    <name>Convert</name>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>«%1» не є допустимим цілим числом</translation>
    </message>
</context>
<context>
    <name>Record</name>
    <message>
        <source>Cannot create file %1</source>
        <translation>Не вдається створити файл %1</translation>
    </message>
    <message>
        <source>Cannot open file %1</source>
        <translation>Не вдається відкрити файл %1</translation>
    </message>
    <message>
        <source>Stream read error in file %1</source>
        <translation>Помилка читання файлу %1</translation>
    </message>
    <message>
        <source>File %1 is too large</source>
        <translation>Файл %1 завеликий</translation>
    </message>
    <message>
        <source>Stream write error</source>
        <translation>Помилка запису</translation>
    </message>
    <message>
        <source>File %1 is in use by another program</source>
        <translation>Файл %1 використовується іншою програмою</translation>
    </message>
    <message>
        <source>The record of %1 by &apos;%2&apos; in %3 stands</source>
        <translation>Рекорд %1 очок гравця «%2» у %3 залишається чинним</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Lines</source>
        <translation>Ряди</translation>
    </message>
    <message>
        <source>Current piece:</source>
        <translation>Поточна фігура:</translation>
    </message>
    <message>
        <source>Next piece:</source>
        <translation>Наступна:</translation>
    </message>
    <message>
        <source>NEW GAME</source>
        <translation>НОВА ГРА</translation>
    </message>
    <message>
        <source>GAME OVER</source>
        <translation>КІНЕЦЬ</translation>
    </message>
    <message>
        <source>HALL OF FAME</source>
        <translation>ЗАЛА СЛАВИ</translation>
    </message>
    <message>
        <source>POINTS:</source>
        <translation>ОЧКИ:</translation>
    </message>
    <message>
        <source>Stick</source>
        <translation>Палиця</translation>
    </message>
    <message>
        <source>Block</source>
        <translation>Квадрат</translation>
    </message>
    <message>
        <source>Inverse L</source>
        <translation>Дзеркальна L</translation>
    </message>
    <message>
        <source>Orvandel Fallix, the game</source>
        <translation>Orvandel Fallix, гра</translation>
    </message>
    <message>
        <source>NEW GAME starts a game. The left and right arrows move the piece, the down arrow moves it down, Ctrl turns it, Alt drops it. On a game pad: the D-pad or stick moves, A turns, B drops, Start pauses.</source>
        <translation>НОВА ГРА починає гру. Стрілки ліворуч і праворуч рухають фігуру, стрілка вниз опускає її, Ctrl повертає, Alt скидає. На геймпаді: хрестовина або стик рухає, A повертає, B скидає, Start ставить на паузу.</translation>
    </message>
    <message>
        <source>Well</source>
        <translation>Стакан</translation>
    </message>
    <message>
        <source>No game</source>
        <translation>Немає гри</translation>
    </message>
    <message>
        <source>Next piece</source>
        <translation>Наступна фігура</translation>
    </message>
    <message>
        <source>Points</source>
        <translation>Очки</translation>
    </message>
    <message>
        <source>Playing</source>
        <translation>Гра триває</translation>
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
        <translation>Кінець гри</translation>
    </message>
    <message>
        <source>Next piece: %1</source>
        <translation>Наступна фігура: %1</translation>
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
        <translation>ЗАЛА СЛАВИ</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Готово</translation>
    </message>
    <message>
        <source>Unnamed</source>
        <translation>Анонім</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Рекорд</translation>
    </message>
    <message>
        <source>Record holder</source>
        <translation>Власник рекорду</translation>
    </message>
    <message>
        <source>Record: %1</source>
        <translation>Рекорд: %1</translation>
    </message>
    <message>
        <source>The record of %1 was not saved</source>
        <translation>Рекорд %1 очок не збережено</translation>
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
        <translation>Версія 1.0</translation>
    </message>
</context>
<context>
    <name>TVantoFallix</name>
    <message>
        <source>No pieces to initialize.</source>
        <translation>Немає фігур для ініціалізації.</translation>
    </message>
    <message>
        <source>Piece %1 defines an empty matrix: &quot;%2&quot;.</source>
        <translation>Фігура %1 задає порожню матрицю: «%2».</translation>
    </message>
    <message>
        <source>Piece initialization failure; could not start a new game.</source>
        <translation>Не вдалося ініціалізувати фігури; нову гру розпочати неможливо.</translation>
    </message>
    <message>
        <source>List index out of bounds (%1)</source>
        <translation>Індекс списку поза межами (%1)</translation>
    </message>
</context>
</TS>
