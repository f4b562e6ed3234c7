#pragma once

#include <string_view>

// The tale "Я иду домой" on one line, in DOS Cyrillic (CP866), ending in CR LF.
inline constexpr std::string_view kTaleDosText = "\x9F \xA8\xA4\xE3 \xA4\xAE\xAC\xAE\xA9\r\n";

// Its report, in UTF-8.
inline constexpr std::string_view kTaleReport =
    "Слов длинной 1 букв 1 штук. или 33.33%\r\n"
    "    Например Я\r\n"
    "Слов длинной 3 букв 1 штук. или 33.33%\r\n"
    "    Например Иду\r\n"
    "Слов длинной 5 букв 1 штук. или 33.33%\r\n"
    "    Например Домой\r\n"
    "\r\n"
    "Средняя длинна слова 3\r\n"
    "Всего 3 слов\r\n"
    "3 разных слов.";

// Its results file, in UTF-8: the report, two empty lines, the words.
inline constexpr std::string_view kTaleResultsWords = "\r\n\r\n\r\nЯ\r\nИду\r\nДомой\r\n";
