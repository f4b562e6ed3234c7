#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QTimer>
#include <functional>

#include "platform/qt/QtOpenDialog.h"
#include "tests/support/TempDir.h"

namespace {

// Answers the open dialog that is about to appear, after checking how it was set up.
void AnswerDialog(const std::function<void(QFileDialog&)>& answer) {
  QTimer::singleShot(0, [answer] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Загрузочный файл"));
    EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
    EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
    EXPECT_TRUE(dialog->defaultSuffix().isEmpty());
    answer(*dialog);
  });
}

TEST(QtOpenDialog, ChosenFileComesBackAsFileSystemBytes) {
  const TempDir folder;
  const std::string path = folder.Write("Сказка про колобка.txt", "text");
  AnswerDialog([&](QFileDialog& dialog) {
    dialog.selectFile(QFile::decodeName(path.c_str()));
    static_cast<QDialog&>(dialog).accept();
  });
  EXPECT_EQ(ChooseExistingFile(QStringLiteral("Загрузочный файл")), path);
}

TEST(QtOpenDialog, CancelGivesEmptyPath) {
  AnswerDialog([](QFileDialog& dialog) { dialog.reject(); });
  EXPECT_EQ(ChooseExistingFile(QStringLiteral("Загрузочный файл")), "");
}

}  // namespace
