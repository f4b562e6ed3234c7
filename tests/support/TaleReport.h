#pragma once

#include <string_view>

// The report, in UTF-8, for a text whose only words are Я, иду and домой.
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
