/*
 * Builds and runs the program's modal boxes in Qt. MakeMessageBox cuts long lines of the CR LF
 * text and measures it, with an optional picture beside it, against the largest share of the
 * screen area. It then picks one of three forms: a QMessageBox for plain text that fits, an OK
 * dialog with the picture beside a label, or a scrolling read-only text field when the content
 * does not fit. ShowMessageBox finds the screen under the mouse and runs the box; AskQuestion runs
 * a question box with one button per answer and returns the index chosen.
 */
#include "platform/qt/QtMessageBox.h"

#include <QCursor>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/ScreenSizes.h"
#include "results/LengthChart.h"

namespace {

// The text with CR LF as line breaks and every over-long line cut, ending in an ellipsis.
QString ShownText(const QString& crlfText) {
  QString shown;
  shown.reserve(std::min(crlfText.size(), qsizetype{1} << 20));
  bool firstLine = true;
  // Splitting on CR LF keeps a lone LF or CR inside its line; a text without any CR LF is a single
  // line.
  for (const auto line : QStringView(crlfText).split(QStringLiteral("\r\n"))) {
    if (!firstLine) shown += u'\n';
    firstLine = false;
    // A line of exactly kLongestShownLine characters is kept whole. A longer one is cut to that
    // length and gets an ellipsis (U+2026), so the shown line is one character longer than the
    // limit.
    if (line.size() <= kLongestShownLine) {
      shown += line;
    } else {
      shown += line.left(kLongestShownLine);
      shown += QChar(0x2026);
    }
  }
  return shown;
}

// Room a message box needs around its text: margins, spacing and the button row.
constexpr int kChromeHeight = 140;
constexpr int kChromeWidth = 80;
// Room between the text and a picture beside it.
constexpr int kPictureGap = 12;

constexpr Qt::TextInteractionFlags kSelectable =
    Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard;

std::unique_ptr<QDialog> MakePlainBox(const QString& title, const QString& text) {
  auto box = std::make_unique<QMessageBox>();
  box->setWindowTitle(title);
  box->setIcon(QMessageBox::NoIcon);
  box->setTextFormat(Qt::PlainText);
  box->setText(text);
  box->setTextInteractionFlags(kSelectable);
  box->setStandardButtons(QMessageBox::Ok);
  box->setDefaultButton(QMessageBox::Ok);
  // The text has the keyboard, so Ctrl+A and Ctrl+C copy it; Return and Escape still close the
  // box, since the text takes no such keys.
  if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) label->setFocus();
  return box;
}

// A titled dialog with one OK button (the default) under `content`.
std::unique_ptr<QDialog> MakeOkDialog(const QString& title, QLayout* content) {
  auto box = std::make_unique<QDialog>(
      nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  box->setWindowTitle(title);
  // The button box and the layout are parented to the dialog, which owns them; the content layout
  // added below becomes the layout's child.
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, box.get());
  buttons->button(QDialogButtonBox::Ok)->setDefault(true);
  QObject::connect(buttons, &QDialogButtonBox::accepted, box.get(), &QDialog::accept);
  auto* layout = new QVBoxLayout(box.get());
  layout->addLayout(content);
  layout->addWidget(buttons);
  return box;
}

void MoveToCentre(QWidget& box, const QRect& screenArea) {
  box.move(screenArea.center() - QPoint(box.width() / 2, box.height() / 2));
}

// The plain form when a picture goes beside the text: QMessageBox has no room for one.
std::unique_ptr<QDialog> MakePlainBoxWithPicture(const QString& title, const QString& text,
                                                 const QRect& screenArea,
                                                 std::unique_ptr<QWidget> picture) {
  auto* row = new QHBoxLayout;
  auto* label = new QLabel;
  label->setTextFormat(Qt::PlainText);
  label->setText(text);
  label->setTextInteractionFlags(kSelectable);
  row->addWidget(label, 0, Qt::AlignTop | Qt::AlignLeft);
  // release hands the picture to the row, which puts it under the dialog once MakeOkDialog
  // installs the row. Stretch 1 gives the picture any spare width, and the label keeps its own.
  row->addWidget(picture.release(), 1);
  auto box = MakeOkDialog(title, row);
  // Not adjustSize(): it holds a window to two thirds of the screen, which would squeeze the
  // picture's numbers out where the whole box fits.
  box->resize(box->sizeHint().boundedTo(screenArea.size() * kLargestScreenShare));
  MoveToCentre(*box, screenArea);
  label->setFocus();
  return box;
}

std::unique_ptr<QDialog> MakeScrollingBox(const QString& title, const QString& text,
                                          const QRect& screenArea, QSize contentSize,
                                          std::unique_ptr<QWidget> picture) {
  auto* field = new QPlainTextEdit;
  field->setReadOnly(true);
  field->setLineWrapMode(QPlainTextEdit::NoWrap);
  field->setPlainText(text);
  field->setFrameShape(QFrame::NoFrame);
  field->setTextInteractionFlags(kSelectable);
  field->setAccessibleName(QStringLiteral("Текст сообщения"));

  auto* row = new QHBoxLayout;
  row->addWidget(field, 1);
  // Keeps a plain pointer before the release, so the picture's width can be capped once the box
  // size is known.
  QWidget* const shown = picture.get();
  if (picture) row->addWidget(picture.release());
  auto box = MakeOkDialog(title, row);

  const int scrollBar = box->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  // Example: content of 500×300 with a 16-pixel scroll bar gives a wanted size of 596×440, before
  // the screen bound.
  const QSize wanted(contentSize.width() + kChromeWidth + scrollBar,
                     contentSize.height() + kChromeHeight);
  const QSize fitted = wanted.boundedTo(screenArea.size() * kLargestScreenShare);
  if (shown != nullptr) {
    shown->setMaximumWidth(
        length_chart::SqueezedWidth(fitted.width(), shown->minimumSizeHint().width()));
  }
  box->resize(fitted);
  MoveToCentre(*box, screenArea);
  field->setFocus();
  return box;
}

}  // namespace

std::unique_ptr<QDialog> MakeMessageBox(const QString& title, const QString& crlfText,
                                        const QRect& screenArea) {
  return MakeMessageBox(title, crlfText, screenArea, nullptr);
}

std::unique_ptr<QDialog> MakeMessageBox(const QString& title, const QString& crlfText,
                                        const QRect& screenArea, std::unique_ptr<QWidget> picture) {
  const QString text = ShownText(crlfText);

  const QFontMetrics metrics(QGuiApplication::font());
  // With an empty rectangle and no wrap flag, the size is the text laid out line by line: the
  // widest line sets the width, and tabs count as expanded.
  const QSize textSize = metrics.boundingRect(QRect(), Qt::TextExpandTabs, text).size();
  // The picture adds its size hint plus the gap to the width, and the taller of it and the text
  // sets the height.
  const QSize pictureSize = picture ? picture->sizeHint() + QSize(kPictureGap, 0) : QSize(0, 0);
  const QSize contentSize(textSize.width() + pictureSize.width(),
                          std::max(textSize.height(), pictureSize.height()));
  const QSize largest = screenArea.size() * kLargestScreenShare;
  // Example: a 600-wide text with no picture needs 680 of the largest width; anything narrower
  // makes the box scroll.
  const bool fits = contentSize.height() + kChromeHeight <= largest.height() &&
                    contentSize.width() + kChromeWidth <= largest.width();
  // The picture goes with the scrolling form too, so the text scrolls beside it.
  if (!fits) return MakeScrollingBox(title, text, screenArea, contentSize, std::move(picture));
  if (picture) return MakePlainBoxWithPicture(title, text, screenArea, std::move(picture));
  return MakePlainBox(title, text);
}

void ShowMessageBox(const QString& title, const QString& text, std::unique_ptr<QWidget> picture) {
  const QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  // Without any screen, a fixed 800×600 area is assumed.
  const QRect area = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 800, 600);
  const auto box = MakeMessageBox(title, text, area, std::move(picture));
  box->exec();
}

std::size_t AskQuestion(const QString& title, const QString& crlfText, const QStringList& answers) {
  QMessageBox box;
  box.setWindowTitle(title);
  box.setIcon(QMessageBox::Question);
  box.setTextFormat(Qt::PlainText);
  box.setText(ShownText(crlfText));
  // One role for all, so that the style keeps them in their order.
  std::vector<QPushButton*> buttons;
  for (const QString& answer : answers)
    buttons.push_back(box.addButton(answer, QMessageBox::ActionRole));
  // front() and back() need at least one answer; with a single answer, that one is both the
  // default and the escape button.
  box.setDefaultButton(buttons.front());
  box.setEscapeButton(buttons.back());
  box.exec();
  const auto chosen = std::find(buttons.begin(), buttons.end(), box.clickedButton());
  // When no answer button is the clicked one, the last answer is returned, as Escape would give.
  return chosen == buttons.end() ? buttons.size() - 1
                                 : static_cast<std::size_t>(chosen - buttons.begin());
}
