// The input channel on what Windows has: folders, named pipes, devices and long paths.
#include <gtest/gtest.h>
#include <windows.h>

#include <list>
#include <string>

#include "platform/files/InputChannel.h"
#include "platform/files/win32/Win32Handle.h"
#include "tests/support/TempDir.h"

namespace {

const std::string kNotRegular = "это не обычный файл, а устройство или канал";
const std::string kDotOrSpaceAtTheEnd = "в конце имени точка или пробел, а Windows их отбрасывает";

// A file of exactly this name in the folder, made and removed through a \\?\ path as another
// system may make it, whatever Windows would take the name for otherwise. (The folder's own
// removal would take the name for a device and never end.)
class FileAsSpelled {
 public:
  FileAsSpelled(const std::filesystem::path& folder, const std::string& name)
      : path_(L"\\\\?\\" + (folder / PathFromUtf8(name)).wstring()) {
    const Win32Handle file(CreateFileW(path_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                       FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD written = 0;
    EXPECT_TRUE(file.IsOpen() && WriteFile(file.Get(), "Жили-были", 17, &written, nullptr))
        << name << ": error " << GetLastError();
  }
  ~FileAsSpelled() { DeleteFileW(path_.c_str()); }
  FileAsSpelled(const FileAsSpelled&) = delete;
  FileAsSpelled& operator=(const FileAsSpelled&) = delete;

 private:
  std::wstring path_;
};

TEST(InputChannelWin32, OnlyARegularFileIsRead) {
  TempDir dir;
  std::filesystem::create_directory(dir.Path() / PathFromUtf8("папка"));
  const std::string pipe = "\\\\.\\pipe\\kordiva-test-" + std::to_string(GetCurrentProcessId());
  // A server end waiting for a client: opening the pipe would connect to it at once.
  const Win32Handle server(CreateNamedPipeA(pipe.c_str(), PIPE_ACCESS_OUTBOUND,
                                            PIPE_TYPE_BYTE | PIPE_WAIT, 1, 4096, 4096, 0, nullptr));
  ASSERT_TRUE(server.IsOpen());
  const struct {
    std::string path;
    std::string reason;
  } refused[] = {
      {Utf8FromPath(dir.Path() / PathFromUtf8("папка")), "Is a directory"},
      {pipe, kNotRegular},
      {"\\\\.\\NUL", kNotRegular},
      {Utf8FromPath(dir.Path() / "missing.txt"), "No such file or directory"},
  };
  for (const auto& [path, reason] : refused) {
    SCOPED_TRACE(path);
    InputChannel channel;
    const Status opened = channel.OpenForReading(path);
    EXPECT_FALSE(opened.Ok());
    EXPECT_EQ(opened.Reason(), reason);
    EXPECT_TRUE(channel.ReadBlock().empty());
  }
}

// Names that Windows takes for something else than the file they spell, each beside a file of
// that very name: refused before anything is opened, a device's name with the reason of any
// device, a name with dots or spaces at its end (which Windows drops) with that reason. Marked
// \\?\, the same names are the files they spell.
TEST(InputChannelWin32, NamesWindowsTakesForOthersAreRefused) {
  TempDir dir;
  std::list<FileAsSpelled> files;
  for (const char* name : {"CON", "NUL", "AUX", "COM1", "nul.txt", "ok.txt"}) {
    files.emplace_back(dir.Path(), name);
  }
  const struct {
    std::string name;
    std::string reason;
  } refused[] = {
      {"CON", kNotRegular},
      {"NUL", kNotRegular},
      {"aux", kNotRegular},
      {"COM1", kNotRegular},
      {"nul.txt", kNotRegular},
      {"ok.txt.", kDotOrSpaceAtTheEnd},
      {"ok.txt ", kDotOrSpaceAtTheEnd},
      {"ok.txt. .", kDotOrSpaceAtTheEnd},
  };
  for (const auto& [name, reason] : refused) {
    SCOPED_TRACE(name);
    InputChannel channel;
    const Status opened = channel.OpenForReading(Utf8FromPath(dir.Path() / PathFromUtf8(name)));
    EXPECT_FALSE(opened.Ok());
    EXPECT_EQ(opened.Reason(), reason);
  }
  for (const char* name : {"nul.txt", "ok.txt"}) {
    SCOPED_TRACE(name);
    InputChannel channel;
    const Status opened = channel.OpenForReading("\\\\?\\" + Utf8FromPath(dir.Path() / name));
    ASSERT_TRUE(opened.Ok()) << opened.Reason();
    EXPECT_EQ(channel.ReadBlock(), "Жили-были");
  }
}

// A Cyrillic name with a space, in a folder deep enough for the path to pass Windows' old limit
// of 260 characters, given with forward slashes as a UTF-8 path may be.
TEST(InputChannelWin32, ReadsAFileAtALongPathWithCyrillicNames) {
  TempDir dir;
  std::filesystem::path folder = dir.Path();
  for (int level = 0; level < 6; ++level)
    folder /= PathFromUtf8("Тексты для проверки " + std::string(40, 'x'));
  std::filesystem::create_directories(folder);
  const std::filesystem::path file = folder / PathFromUtf8("сказка про колобка.txt");
  std::ofstream(file, std::ios::binary) << "Жили-были";
  std::string path = Utf8FromPath(file);
  ASSERT_GT(file.wstring().size(), 260U);
  for (char& c : path) c = c == '\\' ? '/' : c;

  InputChannel channel;
  const Status opened = channel.OpenForReading(path);
  ASSERT_TRUE(opened.Ok()) << opened.Reason();
  EXPECT_EQ(channel.ReadBlock(), "Жили-были");
  EXPECT_TRUE(channel.CloseAll().Ok());
}

}  // namespace
