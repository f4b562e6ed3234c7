/*
 * Checks how message boxes are built and shown. MakeMessageBox turns short text into a plain
 * QMessageBox. Long text gets a dialog whose read-only QPlainTextEdit holds all of it, and a
 * QtLengthChart can be handed in to stand beside the text. ShowMessageBox, AskQuestion and
 * QtScreen::ShowReport block in a modal loop, so each of those tests first queues a zero-delay
 * QTimer callback. The callback runs inside that loop, finds the box through
 * QApplication::activeModalWidget, checks it and closes it. OkButton and Charts find the parts of
 * either kind of box.
 */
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
#include <functional>

#include "platform/qt/QtLengthChart.h"
#include "platform/qt/QtMessageBox.h"
#include "platform/qt/QtScreen.h"
#include "words/Cp1251.h"

namespace {

// The screen rectangle handed to MakeMessageBox; every box shown with it must fit inside these 800
// by 600 pixels.
const QRect kScreenArea(0, 0, 800, 600);

// Builds `count` lines joined by CRLF, each "Слов длинной i букв " followed by `width` copies of
// 'ж'; e.g. Lines(2, 3) ends its second line with "жжж". The Tall shape uses 3000 lines and the
// Wide shape 600 letters a line.
QString Lines(int count, int width) {
  QString text;
  for (int i = 0; i < count; ++i) {
    // The separator goes only between lines, so the text ends without a line break, as the field's
    // plain text is expected to.
    if (i > 0) text += QStringLiteral("\r\n");
    text += QStringLiteral("Слов длинной %1 букв ").arg(i) + QString(width, QChar(u'ж'));
  }
  return text;
}

// The boxes show bare LF line breaks, so expected text is compared after each CRLF becomes LF;
// `text` is taken by value and changed in place.
QString WithoutCr(QString text) {
  return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// Works for both kinds of box: a QMessageBox is asked for its standard Ok button, any other dialog
// for the Ok of its QDialogButtonBox child; nullptr if neither has one.
QAbstractButton* OkButton(QDialog& box) {
  if (auto* message = qobject_cast<QMessageBox*>(&box)) return message->button(QMessageBox::Ok);
  auto* buttons = box.findChild<QDialogButtonBox*>();
  return buttons != nullptr ? buttons->button(QDialogButtonBox::Ok) : nullptr;
}

// Short text keeps the plain QMessageBox: no icon, plain-text format, CRLF shown as LF, and a
// single standard Ok button.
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
  int chartLengths = 0;  // a chart of this many lengths beside the text, or none
};

// Equal shares that add up to 100, e.g. 4 lengths give 25 each.
std::vector<LengthShare> Shares(int lengths) {
  std::vector<LengthShare> shares;
  for (int length = 1; length <= lengths; ++length) shares.push_back({length, 100.0 / lengths});
  return shares;
}

// The charts in a box (the chart has no meta-object of its own, so Qt's casts cannot tell it).
std::vector<const QtLengthChart*> Charts(const QWidget& box) {
  std::vector<const QtLengthChart*> charts;
  // findChildren searches the whole tree, so a chart nested under inner widgets is still found.
  for (const QWidget* widget : box.findChildren<QWidget*>()) {
    if (const auto* chart = dynamic_cast<const QtLengthChart*>(widget)) charts.push_back(chart);
  }
  return charts;
}

// With chartLengths 0 the overload without a chart is used; otherwise a new chart is moved into
// MakeMessageBox as a unique_ptr.
std::unique_ptr<QDialog> Box(const LongText& shape, const QRect& area = kScreenArea) {
  const QString text = Lines(shape.lines, shape.width);
  if (shape.chartLengths == 0) return MakeMessageBox(QStringLiteral("Кордива"), text, area);
  return MakeMessageBox(QStringLiteral("Кордива"), text, area,
                        std::make_unique<QtLengthChart>(Shares(shape.chartLengths)));
}

class QtMessageBoxLong : public testing::TestWithParam<LongText> {};

// Showing and processing events lets the layout settle before geometry is read. The frame must lie
// inside the screen area, the field must be read-only and hold the whole text, and Ok must be
// visible.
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
  // The button's top-left mapped to global coordinates plus its size gives its rectangle on
  // screen, comparable with kScreenArea.
  const QRect okOnScreen(ok->mapToGlobal(QPoint(0, 0)), ok->size());
  EXPECT_TRUE(kScreenArea.contains(okOnScreen));
  // Counts every button child, hidden ones too: Ok must be the only one.
  EXPECT_EQ(box->findChildren<QAbstractButton*>().size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Shapes, QtMessageBoxLong,
                         testing::Values(LongText{"Tall", 3000, 10}, LongText{"Wide", 3, 600}),
                         [](const auto& info) { return std::string(info.param.name); });

// An example line holding an enormous word must not stall the screen: it is cut short.
TEST(QtMessageBox, OverLongLinesAreShownCutShort) {
  // A five-million-letter word on the example line. After the leading CRLF makes an empty first
  // line, the other lines come back whole, except the example line. That line is 2001 characters
  // long, keeps its start and ends in U+2026.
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

// sendEvent delivers the press and release at once to the focus widget. A failed ASSERT leaves
// only this helper, not the test.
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
  const auto box = Box(GetParam());
  box->show();
  // Activating the window gives the box keyboard focus, and clearing the clipboard keeps stale
  // text from passing the check below.
  QApplication::setActiveWindow(box.get());
  QApplication::processEvents();
  QGuiApplication::clipboard()->clear();

  const QWidget* focus = QApplication::focusWidget();
  ASSERT_NE(focus, nullptr);
  // Read as a property so the check holds for a QLabel or a QPlainTextEdit, whichever has the
  // focus and the text.
  const auto flags = focus->property("textInteractionFlags").value<Qt::TextInteractionFlags>();
  EXPECT_TRUE(flags.testFlag(Qt::TextSelectableByMouse));
  EXPECT_TRUE(flags.testFlag(Qt::TextSelectableByKeyboard));

  PressKey(Qt::Key_A, Qt::ControlModifier);
  PressKey(Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), WithoutCr(text));

  PressKey(Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_FALSE(box->isVisible());
  // Hidden and not rejected: Return reached the default Ok, not Escape's path.
  EXPECT_NE(box->result(), QDialog::Rejected);
}

INSTANTIATE_TEST_SUITE_P(Forms, QtMessageBoxCopy,
                         testing::Values(LongText{"Plain", 3, 10}, LongText{"Scrolling", 3000, 10},
                                         LongText{"PlainWithChart", 3, 10, 12},
                                         LongText{"ScrollingWithChart", 3000, 10, 12}),
                         [](const auto& info) { return std::string(info.param.name); });

class QtMessageBoxChart : public testing::TestWithParam<LongText> {};

// The picture stands right of the text, whole, and the box with it stays on the screen; with
// forty-five lengths too, and on a small screen and a large one.
TEST_P(QtMessageBoxChart, ChartBesideTheTextAndTheBoxOnScreen) {
  // Each shape is tried on the default, a smaller and a larger screen.
  const QRect smallScreen(0, 0, 640, 480);
  const QRect largeScreen(0, 0, 1920, 1080);
  for (const QRect& area : {kScreenArea, smallScreen, largeScreen}) {
    SCOPED_TRACE(area.width());
    const auto box = Box(GetParam(), area);
    box->show();
    QApplication::processEvents();
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Кордива"));
    EXPECT_TRUE(area.contains(box->frameGeometry())) << box->frameGeometry().width();

    const std::vector<const QtLengthChart*> charts = Charts(*box);
    ASSERT_EQ(charts.size(), 1U);
    const QtLengthChart& chart = *charts.front();
    EXPECT_EQ(chart.Shares().size(), static_cast<std::size_t>(GetParam().chartLengths));
    EXPECT_TRUE(chart.isVisible());
    EXPECT_GE(chart.width(), chart.minimumSizeHint().width());
    // Where the box needs no scrolling, the picture gets all the room it asks for.
    if (box->findChild<QPlainTextEdit*>() == nullptr) {
      EXPECT_GE(chart.width(), chart.sizeHint().width());
    }
    EXPECT_GE(chart.height(), chart.minimumSizeHint().height());
    // The chart's rectangle, mapped into box coordinates, must lie wholly inside the box.
    EXPECT_TRUE(box->rect().contains(QRect(chart.mapTo(box.get(), QPoint(0, 0)), chart.size())));

    const QWidget* text = QApplication::focusWidget();
    ASSERT_NE(text, nullptr);
    // The right edge of the focused text, in box coordinates, must not pass the chart's left edge.
    EXPECT_LE(text->mapTo(box.get(), QPoint(text->width(), 0)).x(), chart.x());
    EXPECT_EQ(box->findChildren<QAbstractButton*>().size(), 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Forms, QtMessageBoxChart,
                         testing::Values(LongText{"Plain", 3, 10, 12},
                                         LongText{"PlainManyLengths", 30, 10, 45},
                                         LongText{"Scrolling", 3000, 10, 12},
                                         LongText{"ScrollingManyLengths", 3000, 10, 45},
                                         LongText{"Wide", 3, 600, 45}),
                         [](const auto& info) { return std::string(info.param.name); });

// The report box, as the run shows it: a chart only when there are shares to draw.
TEST(QtScreenReport, ChartOnlyWithShares) {
  // ShowReport takes CP1251 bytes, so the expected UTF-8 strings are converted first.
  const std::string text = Cp1251FromUtf8("Всего 3 слов\r\n3 разных слов.");
  for (const std::size_t lengths : {std::size_t{0}, std::size_t{3}}) {
    SCOPED_TRACE(lengths);
    bool seen = false;
    // Runs inside ShowReport's modal loop. Accepting the box lets ShowReport return, and `seen`
    // proves the callback ran.
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      seen = true;
      const std::vector<const QtLengthChart*> charts = Charts(*box);
      const QtLengthChart* chart = charts.empty() ? nullptr : charts.front();
      EXPECT_EQ(chart != nullptr, lengths > 0);
      // Without shares the box stays a QMessageBox; with them it is another QDialog holding the
      // chart.
      EXPECT_EQ(qobject_cast<QMessageBox*>(box) != nullptr, lengths == 0) << "the box as before";
      if (chart != nullptr) {
        EXPECT_EQ(chart->accessibleDescription(),
                  QStringLiteral("длина 1: 50%, длина 2: 25%, длина 3: 25%"));
      }
      box->accept();
    });
    QtScreen screen;
    const std::vector<LengthShare> shares = {{1, 50}, {2, 25}, {3, 25}};
    screen.ShowReport(Cp1251FromUtf8("Кордива"), text,
                      std::vector<LengthShare>(
                          shares.begin(), shares.begin() + static_cast<std::ptrdiff_t>(lengths)));
    EXPECT_TRUE(seen);
  }
}

// 3000 lines give the scrolling form; ShowMessageBox must not return before the callback clicks
// Ok, which `pressed` confirms.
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

// The question: a button for each answer in order, the first the default; Return takes it,
// Escape the last, and each button its own answer.
TEST(QtMessageBox, QuestionAnswersByItsButtonsReturnAndEscape) {
  const QStringList answers = {QStringLiteral("Читать как KOI8-R"),
                               QStringLiteral("Читать как DOS"), QStringLiteral("Другой файл")};
  struct Act {
    const char* name;
    std::size_t expected;
    std::function<void(QMessageBox&)> act;
  };
  // Sends only a key press, straight to the box.
  const auto key = [](int code) {
    return [code](QMessageBox& box) {
      QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier);
      QApplication::sendEvent(&box, &press);
    };
  };
  const auto click = [](int button) {
    return [button](QMessageBox& box) { box.buttons().at(button)->click(); };
  };
  // Each act with the answer index it must yield: Return picks the default, index 0, and Escape
  // the last, index 2.
  const Act acts[] = {{"Return", 0, key(Qt::Key_Return)},
                      {"Escape", 2, key(Qt::Key_Escape)},
                      {"first", 0, click(0)},
                      {"second", 1, click(1)},
                      {"third", 2, click(2)}};
  for (const Act& act : acts) {
    SCOPED_TRACE(act.name);
    bool seen = false;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      seen = true;
      EXPECT_EQ(box->windowTitle(), QStringLiteral("Кордива"));
      EXPECT_EQ(box->text(), QStringLiteral("Как читать?\nВыберите."));
      QStringList captions;
      for (const QAbstractButton* button : box->buttons()) captions.push_back(button->text());
      EXPECT_EQ(captions, answers);
      ASSERT_EQ(box->buttons().size(), 3);
      // Shown left to right in the order given.
      EXPECT_LT(box->buttons().at(0)->x(), box->buttons().at(1)->x());
      EXPECT_LT(box->buttons().at(1)->x(), box->buttons().at(2)->x());
      EXPECT_EQ(box->defaultButton(), box->buttons().at(0));
      act.act(*box);
    });
    // AskQuestion returns the index of the chosen answer. The CRLF in the question appears as LF
    // in the box.
    EXPECT_EQ(
        AskQuestion(QStringLiteral("Кордива"), QStringLiteral("Как читать?\r\nВыберите."), answers),
        act.expected);
    EXPECT_TRUE(seen);
  }
}

}  // namespace
