#include "platform/qt/QtCp1251.h"

#include <array>

#include "words/Cp1251.h"

namespace {

using Table = std::array<QChar, 256>;

// Every character of the code page lies in the Basic Multilingual Plane, so one QChar per byte.
Table MakeTable() {
  Table table{};
  for (int byte = 0; byte < 256; ++byte) {
    table[byte] = QChar(static_cast<char16_t>(Cp1251ToUnicode(static_cast<unsigned char>(byte))));
  }
  return table;
}

}  // namespace

QString QtFromCp1251(std::string_view bytes) {
  static const Table table = MakeTable();
  QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
  QChar* out = text.data();
  for (const char byte : bytes) *out++ = table[static_cast<unsigned char>(byte)];
  return text;
}
