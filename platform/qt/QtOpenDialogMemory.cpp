#include "platform/qt/QtOpenDialogMemory.h"

#include <QFile>
#include <QStandardPaths>
#include <array>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <utility>

#include "platform/files/FileKind.h"
#include "platform/files/InputFile.h"
#include "platform/files/ReplacingFile.h"

namespace {

constexpr std::string_view kSection = "[OpenDialog]\n";
constexpr std::string_view kLastFolder = "lastFolder=";
// Far more than the file ever holds; a larger one is not the program's.
constexpr std::size_t kMostBytes = std::size_t{64} << 10;

std::string SettingsFile() {
  const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  return QFile::encodeName(config).toStdString() + "/kordiva/kordiva.conf";
}

std::filesystem::path PathOf(const QByteArray& bytes) {
  return {bytes.toStdString()};
}

// What the name leads to, by its kind: anything but a regular file is left unopened.
Status CheckKind(const std::string& path) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  if (std::filesystem::is_directory(status)) return CheckFileKind(FileKind::kFolder);
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
    return CheckFileKind(FileKind::kOther);
  }
  return Status::Done();
}

// The settings' bytes, read as the input is: a regular file only, nothing else opened or waited
// on, also when it takes the name at the last moment.
Status ReadSettings(const std::string& path, std::string& bytes) {
  if (Status kind = CheckKind(path); !kind.Ok()) return kind;
  InputFile file;
  if (Status opened = file.Open(path); !opened.Ok()) return opened;
  std::array<char, 4096> block{};
  while (bytes.size() < kMostBytes) {
    const std::size_t count = file.Read(block.data(), block.size());
    if (count == 0) break;
    bytes.append(block.data(), count);
  }
  return file.Close();
}

// The value of the remembered folder in the settings' bytes; empty when there is none. Its bytes
// are written percent-encoded, so that any byte of a name fits on the line.
QByteArray LastFolderIn(std::string_view settings) {
  for (std::size_t start = 0; start < settings.size();) {
    std::size_t end = settings.find('\n', start);
    if (end == std::string_view::npos) end = settings.size();
    const std::string_view line = settings.substr(start, end - start);
    if (line.starts_with(kLastFolder)) {
      const std::string_view value = line.substr(kLastFolder.size());
      return QByteArray::fromPercentEncoding(
          QByteArray(value.data(), static_cast<qsizetype>(value.size())));
    }
    start = end + 1;
  }
  return {};
}

}  // namespace

QtOpenDialogMemory::QtOpenDialogMemory() : file_(SettingsFile()) {}

QByteArray QtOpenDialogMemory::StartFolder() {
  std::error_code error;
  // None yet: the first run, or settings removed.
  if (!std::filesystem::exists(std::filesystem::symlink_status(file_, error))) return {};
  std::string settings;
  if (Status read = ReadSettings(file_, settings); !read.Ok()) {
    Tell(read.Reason());
    return {};
  }
  QByteArray folder = LastFolderIn(settings);
  if (folder.isEmpty() || !std::filesystem::is_directory(PathOf(folder), error)) return {};
  return folder;
}

void QtOpenDialogMemory::RememberFolderOf(const QByteArray& chosenFile) {
  const std::string folder = PathOf(chosenFile).parent_path().native();
  if (folder.empty()) return;
  std::error_code error;
  std::filesystem::create_directories(std::filesystem::path(file_).parent_path(), error);
  if (error) {
    Tell(error.message());
    return;
  }
  std::string settings(kSection);
  settings.append(kLastFolder)
      .append(QByteArray::fromStdString(folder).toPercentEncoding("/").toStdString())
      .append("\n");
  ReplacingFile file(file_, {});
  Status saved = file.Open();
  if (saved.Ok()) {
    file.Write(settings);
    saved = file.Commit();
  }
  if (!saved.Ok()) Tell(saved.Reason());
}

void QtOpenDialogMemory::Tell(const std::string& reason) {
  if (std::exchange(told_, true)) return;
  std::fprintf(stderr, "kordiva: папка диалога открытия не запоминается: %s: %s\n", file_.c_str(),
               reason.c_str());
}
