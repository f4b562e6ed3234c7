#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include "platform/qt/QtMessageBox.h"

namespace {

const QRect kScreenArea(0, 0, 800, 600);

QString Lines(int count, int width) {
  QString text;
  for (int i = 0; i < count; ++i) {
    if (i > 0) text += QStringLiteral("\r\n");
    text += QStringLiteral("Слов длинной %1 букв ").arg(i) + QString(width, QChar(u'ж'));
  }
  return text;
}

QString WithoutCr(QString text) {
  return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

QAbstractButton* OkButton(QDialog& box) {
  if (auto* message = qobject_cast<QMessageBox*>(&box)) return message->button(QMessageBox::Ok);
  auto* buttons = box.findChild<QDialogButtonBox*>();
  return buttons != nullptr ? buttons->button(QDialogButtonBox::Ok) : nullptr;
}

TEST(QtMessageBox, ShortTextIsAPlainMessageBox) {
  const QString text = QStringLiteral("Всего 3 слов\r\n3 разных слов.");
  const auto box = MakeMessageBox(QStringLiteral("Кордива"), text, kScreenArea);
  auto* message = qobject_cast<QMessageBox*>(box.get());
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->windowTitle(), QStringLiteral("Кордива"));
  EXPECT_EQ(message->icon(), QMessageBox::NoIcon);
  EXPECT_EQ(message->text(), QStringLiteral("Всего 3 слов\n3 разных слов."));
  EXPECT_EQ(message->textFormat(), Qt::PlainText);
  ASSERT_EQ(message->buttons().size(), 1);
  EXPECT_EQ(message->standardButton(message->buttons().first()), QMessageBox::Ok);
}

struct LongText {
  const char* name;
  int lines;
  int width;
};

class QtMessageBoxLong : public testing::TestWithParam<LongText> {};

TEST_P(QtMessageBoxLong, WholeTextReadableAndOkOnScreen) {
  const QString text = Lines(GetParam().lines, GetParam().width);
  const auto box = MakeMessageBox(QStringLiteral("Кордива"), text, kScreenArea);
  box->show();
  QApplication::processEvents();

  EXPECT_EQ(box->windowTitle(), QStringLiteral("Кордива"));
  EXPECT_TRUE(kScreenArea.contains(box->frameGeometry())) << box->frameGeometry().height();
  const auto* field = box->findChild<QPlainTextEdit*>();
  ASSERT_NE(field, nullptr);
  EXPECT_TRUE(field->isReadOnly());
  EXPECT_EQ(field->toPlainText(), WithoutCr(text));

  QAbstractButton* ok = OkButton(*box);
  ASSERT_NE(ok, nullptr);
  EXPECT_TRUE(ok->isVisible());
  const QRect okOnScreen(ok->mapToGlobal(QPoint(0, 0)), ok->size());
  EXPECT_TRUE(kScreenArea.contains(okOnScreen));
  EXPECT_EQ(box->findChildren<QAbstractButton*>().size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Shapes, QtMessageBoxLong,
                         testing::Values(LongText{"Tall", 3000, 10}, LongText{"Wide", 3, 600}),
                         [](const auto& info) { return std::string(info.param.name); });

// An example line holding an enormous word must not stall the screen: it is cut short.
TEST(QtMessageBox, OverLongLinesAreShownCutShort) {
  const QString word = QString(5'000'000, QChar(u'ж'));
  const QString text = QStringLiteral("\r\nСлов длинной 5000000\r\n    Например ") + word +
                       QStringLiteral("\r\nВсего 1 слов");
  const auto box = MakeMessageBox(QStringLiteral("Кордива"), text, kScreenArea);
  const auto* field = box->findChild<QPlainTextEdit*>();
  ASSERT_NE(field, nullptr);
  const QStringList lines = field->toPlainText().split(u'\n');
  ASSERT_EQ(lines.size(), 4);
  EXPECT_EQ(lines[0], QString());
  EXPECT_EQ(lines[1], QStringLiteral("Слов длинной 5000000"));
  EXPECT_EQ(lines[2].size(), 2001);
  EXPECT_TRUE(lines[2].startsWith(QStringLiteral("    Например жжж")));
  EXPECT_EQ(lines[2].back(), QChar(0x2026));
  EXPECT_EQ(lines[3], QStringLiteral("Всего 1 слов"));
}

void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QWidget* focus = QApplication::focusWidget();
  ASSERT_NE(focus, nullptr);
  QKeyEvent press(QEvent::KeyPress, key, modifiers);
  QApplication::sendEvent(focus, &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers);
  QApplication::sendEvent(focus, &release);
}

class QtMessageBoxCopy : public testing::TestWithParam<LongText> {};

// The report can be copied in either form: Ctrl+A, Ctrl+C take all of it, as shown, and Return
// still presses OK.
TEST_P(QtMessageBoxCopy, CtrlACtrlCCopiesTheWholeTextAndReturnPressesOk) {
  const QString text = Lines(GetParam().lines, GetParam().width);
  const auto box = MakeMessageBox(QStringLiteral("Кордива"), text, kScreenArea);
  box->show();
  QApplication::setActiveWindow(box.get());
  QApplication::processEvents();
  QGuiApplication::clipboard()->clear();

  const QWidget* focus = QApplication::focusWidget();
  ASSERT_NE(focus, nullptr);
  const auto flags = focus->property("textInteractionFlags").value<Qt::TextInteractionFlags>();
  EXPECT_TRUE(flags.testFlag(Qt::TextSelectableByMouse));
  EXPECT_TRUE(flags.testFlag(Qt::TextSelectableByKeyboard));

  PressKey(Qt::Key_A, Qt::ControlModifier);
  PressKey(Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), WithoutCr(text));

  PressKey(Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_FALSE(box->isVisible());
  EXPECT_NE(box->result(), QDialog::Rejected);
}

INSTANTIATE_TEST_SUITE_P(Forms, QtMessageBoxCopy,
                         testing::Values(LongText{"Plain", 3, 10}, LongText{"Scrolling", 3000, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QtMessageBox, ShowingWaitsUntilOkIsPressed) {
  bool pressed = false;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    QAbstractButton* ok = OkButton(*box);
    ASSERT_NE(ok, nullptr);
    pressed = true;
    ok->click();
  });
  ShowMessageBox(QStringLiteral("Кордива"), Lines(3000, 5));
  EXPECT_TRUE(pressed);
}

}  // namespace
