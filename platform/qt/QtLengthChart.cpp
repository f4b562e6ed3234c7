#include "platform/qt/QtLengthChart.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <utility>

namespace {

const QString kCaption = QStringLiteral("Доля слов, %");
const QString kAxisCaption = QStringLiteral("Длина слова, букв");

// Room left and right of the bars, and the gap between a label and what it labels.
constexpr int kSideMargin = 8;
constexpr int kLabelGap = 3;
// Widths of one length's slot: what the chart would like, and the least it can live with
// (a one-pixel bar and a one-pixel gap).
constexpr int kWantedSlot = 36;
constexpr int kLeastSlot = 2;
constexpr int kLeastWidth = 240;
constexpr int kMostWidth = 560;
constexpr int kWantedHeight = 240;
constexpr int kLeastPlotHeight = 60;
// The share of a slot its bar takes; the rest is the gap to the next bar.
constexpr double kBarShare = 0.7;

double LargestShare(const std::vector<LengthShare>& shares) {
  double largest = 0;
  for (const LengthShare& share : shares) largest = std::max(largest, share.percent);
  return largest;
}

// A coordinate moved to the nearest edge between device pixels, so that a bar's edges are crisp.
double OnDevicePixel(double coordinate, double pixelRatio) {
  return std::round(coordinate * pixelRatio) / pixelRatio;
}

// Every how many bars a length is written under its bar, so that the numbers keep apart.
int LabelStep(const QFontMetrics& metrics, const std::vector<LengthShare>& shares, double slot) {
  int widest = 0;
  for (const LengthShare& share : shares) {
    widest = std::max(widest, metrics.horizontalAdvance(QString::number(share.length)));
  }
  return std::max(1, static_cast<int>(std::ceil((widest + 2 * kLabelGap) / slot)));
}

// Where the bars stand, in the widget's own (logical) pixels.
struct Plot {
  double pixelRatio = 1;
  double top = 0;
  double baseline = 0;
  double slot = 1;
  double largest = 0;
};

// The bar of the i-th length: in its slot from the left, as tall as its share of the largest,
// every edge on a device pixel, at least one device pixel wide and one short of the next bar.
QRectF BarRect(const Plot& plot, std::size_t i, double percent) {
  const double slotLeft = kSideMargin + plot.slot * static_cast<double>(i);
  const double left = OnDevicePixel(slotLeft, plot.pixelRatio);
  const double onePixel = 1 / plot.pixelRatio;
  const double nextLeft = OnDevicePixel(slotLeft + plot.slot, plot.pixelRatio);
  const double right =
      std::max(std::min(OnDevicePixel(slotLeft + plot.slot * kBarShare, plot.pixelRatio),
                        nextLeft - onePixel),
               left + onePixel);
  const double tallest = plot.baseline - plot.top;
  const double barHeight = plot.largest > 0 ? tallest * percent / plot.largest : 0;
  const double top = OnDevicePixel(plot.baseline - barHeight, plot.pixelRatio);
  return {left, top, right - left, plot.baseline - top};
}

}  // namespace

QString ChartPercentText(double percent) {
  QString text = QString::number(percent, 'f', 2);
  while (text.endsWith(u'0')) text.chop(1);
  if (text.endsWith(u'.')) text.chop(1);
  return text;
}

QString ChartDescription(const std::vector<LengthShare>& shares) {
  QStringList parts;
  for (const LengthShare& share : shares) {
    parts << QStringLiteral("длина %1: %2%")
                 .arg(QString::number(share.length), ChartPercentText(share.percent));
  }
  return parts.join(QStringLiteral(", "));
}

QtLengthChart::QtLengthChart(std::vector<LengthShare> shares, QWidget* parent)
    : QWidget(parent), shares_(std::move(shares)) {
  setAccessibleName(QStringLiteral("Доли длин слов"));
  setAccessibleDescription(ChartDescription(shares_));
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
}

QSize QtLengthChart::sizeHint() const {
  const int bars = static_cast<int>(shares_.size());
  const int width = std::clamp(bars * kWantedSlot + 2 * kSideMargin, kLeastWidth, kMostWidth);
  return {std::max(width, minimumSizeHint().width()), kWantedHeight};
}

QSize QtLengthChart::minimumSizeHint() const {
  const QFontMetrics metrics(font());
  const int bars = static_cast<int>(shares_.size());
  const int width = std::max(bars * kLeastSlot, metrics.horizontalAdvance(kAxisCaption));
  return {width + 2 * kSideMargin, 4 * metrics.height() + kLeastPlotHeight};
}

void QtLengthChart::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  const QFontMetrics metrics(font());
  const int line = metrics.height();
  const double pixelRatio = painter.device()->devicePixelRatioF();

  // From the top: the caption, the per cents over the tallest bar, the bars, the axis, the lengths
  // and the axis caption.
  Plot plot;
  plot.pixelRatio = pixelRatio;
  plot.top = 2 * line + kLabelGap;
  plot.baseline = OnDevicePixel(height() - 2 * line - kLabelGap, pixelRatio);
  plot.slot = static_cast<double>(width() - 2 * kSideMargin) /
              static_cast<double>(std::max<std::size_t>(shares_.size(), 1));
  plot.largest = LargestShare(shares_);

  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawText(QPointF(kSideMargin, metrics.ascent()), kCaption);
  painter.drawText(QRectF(0, height() - line, width(), line), Qt::AlignCenter, kAxisCaption);
  painter.fillRect(QRectF(kSideMargin, plot.baseline, width() - 2 * kSideMargin, 1 / pixelRatio),
                   palette().color(QPalette::WindowText));

  const int labelStep = LabelStep(metrics, shares_, plot.slot);
  for (std::size_t i = 0; i < shares_.size(); ++i) {
    const QRectF bar = BarRect(plot, i, shares_[i].percent);
    painter.fillRect(bar, palette().color(QPalette::Highlight));
    const QString percent = ChartPercentText(shares_[i].percent);
    // Neighbouring per cents must not run into one another: a space's width between them.
    if (metrics.horizontalAdvance(percent) + metrics.horizontalAdvance(QLatin1Char(' ')) <=
        plot.slot) {
      painter.drawText(
          QRectF(bar.center().x() - plot.slot / 2, bar.top() - kLabelGap - line, plot.slot, line),
          Qt::AlignHCenter | Qt::AlignBottom, percent);
    }
    if (i % static_cast<std::size_t>(labelStep) == 0) {
      const double room = plot.slot * labelStep;
      painter.drawText(QRectF(bar.center().x() - room / 2, plot.baseline + kLabelGap, room, line),
                       Qt::AlignHCenter | Qt::AlignTop, QString::number(shares_[i].length));
    }
  }
}
