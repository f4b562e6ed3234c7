#include <gtest/gtest.h>

#include <QAbstractProxyModel>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QSettings>
#include <QTimer>
#include <QTreeView>
#include <filesystem>
#include <functional>
#include <set>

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

// The names the dialog lists in the folder it shows, once Qt has read the folder.
std::set<QString> ListedNames(QFileDialog& dialog) {
  const auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
  std::set<QString> names;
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
    names.insert(list->model()->index(row, 0, list->rootIndex()).data().toString());
  }
  return names;
}

// Each test keeps its settings, and so the remembered folder, in a folder of its own, and runs in
// a session that has no desktop dialog.
class QtOpenDialogTest : public testing::Test {
 protected:
  QtOpenDialogTest() {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QString::fromStdString(Utf8FromPath(settings_.Path())));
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

// The results beside the inputs are not listed; a folder of that name is. Names that are not
// UTF-8, which Qt leaves out, are counted in a line under the list.
TEST_F(QtOpenDialogTest, ListsNoResultsAndTellsOfNamesItCannotShow) {
  const TempDir folder;
  const std::string input = folder.Write("сказка.txt", "text");
  folder.Write("сказка.txt.Кордива", "results");
  folder.Write(kDosName, "text");
  folder.Write(kDosName + ".Кордива", "results");
  std::filesystem::create_directory(folder.Path() / PathFromUtf8("архив.Кордива"));
  const TempDir other;
  other.Write("другая.txt", "text");
  AnswerDialog([&](QFileDialog& dialog) { Choose(dialog, input); });
  ASSERT_EQ(ChooseExistingFile(kTitle), input);

  AnswerDialog([&](QFileDialog& dialog) {
    EXPECT_EQ(ListedNames(dialog),
              (std::set<QString>{QStringLiteral("сказка.txt"), QStringLiteral("архив.Кордива")}));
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

}  // namespace
