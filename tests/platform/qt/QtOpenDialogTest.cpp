#include <gtest/gtest.h>

#include <QAbstractProxyModel>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QLocale>
#include <QTimer>
#include <QTreeView>
#include <filesystem>
#include <functional>
#include <vector>

#include "platform/qt/QtOpenDialog.h"
#include "platform/qt/QtOpenDialogKind.h"
#include "tests/support/TempDir.h"

namespace {

const QString kTitle = QStringLiteral("Загрузочный файл");
// "сказка.txt" in DOS (CP866) bytes: not UTF-8.
const std::string kDosName = "\xe1\xaa\xa0\xa7\xaa\xa0.txt";

// Answers the open dialog that is about to appear, after checking how it was set up.
void AnswerDialog(const std::function<void(QFileDialog&)>& answer) {
  QTimer::singleShot(0, [answer] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), kTitle);
    EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
    EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
    EXPECT_TRUE(dialog->defaultSuffix().isEmpty());
    answer(*dialog);
  });
}

void Choose(QFileDialog& dialog, const std::string& path) {
  dialog.selectFile(QFile::decodeName(path.c_str()));
  static_cast<QDialog&>(dialog).accept();
}

// The names the dialog lists in the folder it shows, in its order, once Qt has read the folder.
std::vector<QString> ListedNames(QFileDialog& dialog) {
  const auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
  std::vector<QString> names;
  if (list == nullptr) return names;
  QElapsedTimer waited;
  waited.start();
  int rows = -1;
  // Qt reads folders in a thread of its own: wait until the list stops growing.
  while (waited.elapsed() < 3000) {
    QApplication::processEvents(QEventLoop::AllEvents, 50);
    const int now = list->model()->rowCount(list->rootIndex());
    if (now > 0 && now == rows && waited.elapsed() > 500) break;
    rows = now;
  }
  for (int row = 0; row < list->model()->rowCount(list->rootIndex()); ++row) {
    names.push_back(list->model()->index(row, 0, list->rootIndex()).data().toString());
  }
  return names;
}

// Each test keeps its settings, and so the remembered folder, in a folder of its own, and runs in
// a session that has no desktop dialog.
class QtOpenDialogTest : public testing::Test {
 protected:
  QtOpenDialogTest() {
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(Utf8FromPath(settings_.Path())));
    qunsetenv("XDG_CURRENT_DESKTOP");
  }

 private:
  TempDir settings_;
};

TEST_F(QtOpenDialogTest, ChosenFileComesBackAsFileSystemBytes) {
  const TempDir folder;
  const std::string path = folder.Write("Сказка про колобка.txt", "text");
  AnswerDialog([&](QFileDialog& dialog) { Choose(dialog, path); });
  EXPECT_EQ(ChooseExistingFile(kTitle), path);
}

TEST_F(QtOpenDialogTest, CancelGivesEmptyPath) {
  AnswerDialog([](QFileDialog& dialog) { dialog.reject(); });
  EXPECT_EQ(ChooseExistingFile(kTitle), "");
}

// The next dialog, also in a later run (the settings are read anew), starts in the folder of the
// file chosen last; a cancelled dialog changes nothing; once that folder is gone, the dialog
// starts in the current folder again.
TEST_F(QtOpenDialogTest, StartsInTheFolderOfTheLastFileWhileItExists) {
  const TempDir folder;
  const std::string sub = Utf8FromPath(folder.Path() / PathFromUtf8("Тексты для проверки"));
  std::filesystem::create_directory(PathFromUtf8(sub));
  const std::string path = folder.Write("Тексты для проверки/сказка.txt", "text");

  AnswerDialog([&](QFileDialog& dialog) { Choose(dialog, path); });
  ASSERT_EQ(ChooseExistingFile(kTitle), path);
  for (int run = 0; run < 2; ++run) {
    QString startedIn;
    AnswerDialog([&](QFileDialog& dialog) {
      startedIn = dialog.directory().absolutePath();
      dialog.reject();
    });
    EXPECT_EQ(ChooseExistingFile(kTitle), "");
    EXPECT_EQ(startedIn, QString::fromStdString(sub)) << run;
  }

  std::filesystem::remove_all(PathFromUtf8(sub));
  QString startedIn;
  AnswerDialog([&](QFileDialog& dialog) {
    startedIn = dialog.directory().absolutePath();
    dialog.reject();
  });
  ChooseExistingFile(kTitle);
  EXPECT_EQ(startedIn, QDir::currentPath());
}

// The results beside the inputs are not listed; a folder of that name is, first, as folders are.
// Numbers in names are ordered by their value. Names that are not UTF-8, which Qt leaves out, are
// counted in a line under the list.
TEST_F(QtOpenDialogTest, ListsNoResultsAndTellsOfNamesItCannotShow) {
  const QLocale before;
  QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
  const TempDir folder;
  const std::string input = folder.Write("сказка 10.txt", "text");
  folder.Write("сказка 9.txt", "text");
  folder.Write("сказка 10.txt.Кордива", "results");
  folder.Write(kDosName, "text");
  folder.Write(kDosName + ".Кордива", "results");
  std::filesystem::create_directory(folder.Path() / PathFromUtf8("архив.Кордива"));
  const TempDir other;
  other.Write("другая.txt", "text");
  AnswerDialog([&](QFileDialog& dialog) { Choose(dialog, input); });
  ASSERT_EQ(ChooseExistingFile(kTitle), input);

  AnswerDialog([&](QFileDialog& dialog) {
    EXPECT_EQ(ListedNames(dialog),
              (std::vector<QString>{QStringLiteral("архив.Кордива"), QStringLiteral("сказка 9.txt"),
                                    QStringLiteral("сказка 10.txt")}));
    const auto* note = dialog.findChild<QLabel*>(QStringLiteral("namesNotShown"));
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->isVisible());
    EXPECT_TRUE(note->text().contains(QStringLiteral("здесь не видно: 2.")))
        << note->text().toStdString();
    EXPECT_TRUE(note->text().contains(QStringLiteral("convmv -f cp866 -t utf8")));

    // A folder of UTF-8 names only: no line.
    const QString plain = QString::fromStdString(Utf8FromPath(other.Path()));
    dialog.setDirectory(plain);
    emit dialog.directoryEntered(plain);
    EXPECT_FALSE(note->isVisible());
    dialog.reject();
  });
  ChooseExistingFile(kTitle);
  QLocale::setDefault(before);
}

TEST(QtOpenDialogKind, DesktopDialogOnlyOnGnomeAndKdeWithThePortal) {
  const struct {
    const char* currentDesktop;
    bool portal;
    OpenDialogKind kind;
  } cases[] = {
      {"GNOME", true, OpenDialogKind::Desktop},  {"ubuntu:GNOME", true, OpenDialogKind::Desktop},
      {"KDE", true, OpenDialogKind::Desktop},    {"kde", true, OpenDialogKind::Desktop},
      {"GNOME", false, OpenDialogKind::Own},     {"KDE", false, OpenDialogKind::Own},
      {"", true, OpenDialogKind::Own},           {"XFCE", true, OpenDialogKind::Own},
      {"X-Cinnamon", true, OpenDialogKind::Own}, {"GNOME-Flashback", true, OpenDialogKind::Own},
      {"openbox", true, OpenDialogKind::Own},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ChooseOpenDialogKind(QString::fromUtf8(c.currentDesktop), c.portal), c.kind)
        << c.currentDesktop << " " << c.portal;
  }
}

// Restores an environment variable as it was when the test began.
class KeptVariable {
 public:
  explicit KeptVariable(const char* name)
      : name_(name), set_(qEnvironmentVariableIsSet(name)), value_(qgetenv(name)) {}
  ~KeptVariable() {
    if (set_) {
      qputenv(name_, value_);
    } else {
      qunsetenv(name_);
    }
  }
  KeptVariable(const KeptVariable&) = delete;
  KeptVariable& operator=(const KeptVariable&) = delete;

 private:
  const char* name_;
  bool set_;
  QByteArray value_;
};

// Before the QApplication: Qt is asked for its portal theme only in a session that offers the
// portal, and never over a theme the user chose.
TEST(QtOpenDialogKind, PortalThemeOnlyWhereTheSessionOffersItAndNoThemeIsChosen) {
  const KeptVariable desktop("XDG_CURRENT_DESKTOP");
  const KeptVariable dataDirs("XDG_DATA_DIRS");
  const KeptVariable theme("QT_QPA_PLATFORMTHEME");
  const TempDir data;
  std::filesystem::create_directories(data.Path() / "dbus-1/services");
  data.Write("dbus-1/services/org.freedesktop.portal.Desktop.service", "[D-BUS Service]\n");
  const TempDir noPortal;
  const struct {
    const char* currentDesktop;
    const TempDir* dataDir;
    const char* themeBefore;  // nullptr: not set
    const char* themeAfter;
  } cases[] = {
      {"ubuntu:GNOME", &data, nullptr, "xdgdesktopportal"},
      {"KDE", &data, nullptr, "xdgdesktopportal"},
      {"KDE", &data, "gtk3", "gtk3"},
      {"GNOME", &noPortal, nullptr, nullptr},
      {"openbox", &data, nullptr, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.currentDesktop);
    qputenv("XDG_CURRENT_DESKTOP", c.currentDesktop);
    qputenv("XDG_DATA_DIRS", QByteArray::fromStdString(Utf8FromPath(c.dataDir->Path())));
    if (c.themeBefore != nullptr) {
      qputenv("QT_QPA_PLATFORMTHEME", c.themeBefore);
    } else {
      qunsetenv("QT_QPA_PLATFORMTHEME");
    }
    PreferDesktopOpenDialog();
    EXPECT_EQ(qEnvironmentVariableIsSet("QT_QPA_PLATFORMTHEME"), c.themeAfter != nullptr);
    if (c.themeAfter != nullptr) {
      EXPECT_EQ(qgetenv("QT_QPA_PLATFORMTHEME"), c.themeAfter);
    }
  }
}

}  // namespace
