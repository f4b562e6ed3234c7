#include "platform/qt/QtMessageBox.h"

#include <QCursor>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Longer lines are shown shortened: an enormous word in an example line would stall the screen,
// and the results file holds it whole anyway.
constexpr qsizetype kLongestShownLine = 2000;

// The text with CR LF as line breaks and every over-long line cut, ending in an ellipsis.
QString ShownText(const QString& crlfText) {
  QString shown;
  shown.reserve(std::min(crlfText.size(), qsizetype{1} << 20));
  bool firstLine = true;
  for (const auto line : QStringView(crlfText).split(QStringLiteral("\r\n"))) {
    if (!firstLine) shown += u'\n';
    firstLine = false;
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
// The most of the screen's width and height a box may take, leaving room for its frame.
constexpr double kLargestScreenShare = 0.85;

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

std::unique_ptr<QDialog> MakeScrollingBox(const QString& title, const QString& text,
                                          const QRect& screenArea, QSize textSize) {
  auto box = std::make_unique<QDialog>(
      nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  box->setWindowTitle(title);

  auto* field = new QPlainTextEdit(box.get());
  field->setReadOnly(true);
  field->setLineWrapMode(QPlainTextEdit::NoWrap);
  field->setPlainText(text);
  field->setFrameShape(QFrame::NoFrame);
  field->setTextInteractionFlags(kSelectable);
  field->setAccessibleName(QStringLiteral("Текст сообщения"));

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, box.get());
  buttons->button(QDialogButtonBox::Ok)->setDefault(true);
  QObject::connect(buttons, &QDialogButtonBox::accepted, box.get(), &QDialog::accept);

  auto* layout = new QVBoxLayout(box.get());
  layout->addWidget(field);
  layout->addWidget(buttons);

  const int scrollBar = box->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  const QSize wanted(textSize.width() + kChromeWidth + scrollBar,
                     textSize.height() + kChromeHeight);
  const QSize fitted = wanted.boundedTo(screenArea.size() * kLargestScreenShare);
  box->resize(fitted);
  box->move(screenArea.center() - QPoint(fitted.width() / 2, fitted.height() / 2));
  field->setFocus();
  return box;
}

}  // namespace

std::unique_ptr<QDialog> MakeMessageBox(const QString& title, const QString& crlfText,
                                        const QRect& screenArea) {
  const QString text = ShownText(crlfText);

  const QFontMetrics metrics(QGuiApplication::font());
  const QSize textSize = metrics.boundingRect(QRect(), Qt::TextExpandTabs, text).size();
  const QSize largest = screenArea.size() * kLargestScreenShare;
  const bool fits = textSize.height() + kChromeHeight <= largest.height() &&
                    textSize.width() + kChromeWidth <= largest.width();
  if (fits) return MakePlainBox(title, text);
  return MakeScrollingBox(title, text, screenArea, textSize);
}

void ShowMessageBox(const QString& title, const QString& text) {
  const QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  const QRect area = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 800, 600);
  const auto box = MakeMessageBox(title, text, area);
  box->exec();
}

bool AskYesNo(const QString& title, const QString& crlfText) {
  QMessageBox box;
  box.setWindowTitle(title);
  box.setIcon(QMessageBox::Question);
  box.setTextFormat(Qt::PlainText);
  box.setText(ShownText(crlfText));
  box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
  box.setDefaultButton(QMessageBox::Yes);
  box.setEscapeButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}
