#include "platform/qt/QtLengthChart.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/qt/QtCp1251.h"
#include "results/LengthChart.h"

namespace {

using namespace length_chart;

// The least a slot may be: a one-pixel bar and a one-pixel gap.
constexpr int kLeastSlot = 2;
constexpr int kLeastPlotHeight = 60;

// A coordinate moved to the nearest edge between device pixels, so that a bar's edges are crisp.
double OnDevicePixel(double coordinate, double pixelRatio) {
  return std::round(coordinate * pixelRatio) / pixelRatio;
}

int WidestLength(const QFontMetrics& metrics, const std::vector<LengthShare>& shares) {
  int widest = 0;
  for (const LengthShare& share : shares) {
    widest = std::max(widest, metrics.horizontalAdvance(QString::number(share.length)));
  }
  return widest;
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

QtLengthChart::QtLengthChart(std::vector<LengthShare> shares, QWidget* parent)
    : QWidget(parent), shares_(std::move(shares)) {
  setAccessibleName(QtFromCp1251(Name()));
  setAccessibleDescription(QtFromCp1251(Description(shares_)));
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
}

QSize QtLengthChart::sizeHint() const {
  return {std::max(WantedWidth(shares_.size()), minimumSizeHint().width()), kWantedHeight};
}

QSize QtLengthChart::minimumSizeHint() const {
  const QFontMetrics metrics(font());
  const int bars = static_cast<int>(shares_.size());
  const int width =
      std::max(bars * kLeastSlot, metrics.horizontalAdvance(QtFromCp1251(AxisCaption())));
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
  painter.drawText(QPointF(kSideMargin, metrics.ascent()), QtFromCp1251(Caption()));
  painter.drawText(QRectF(0, height() - line, width(), line), Qt::AlignCenter,
                   QtFromCp1251(AxisCaption()));
  painter.fillRect(QRectF(kSideMargin, plot.baseline, width() - 2 * kSideMargin, 1 / pixelRatio),
                   palette().color(QPalette::WindowText));

  const int labelStep = LabelStep(WidestLength(metrics, shares_), plot.slot);
  std::vector<QString> percents;
  std::vector<PercentLabel> labels;
  for (std::size_t i = 0; i < shares_.size(); ++i) {
    percents.push_back(QString::fromLatin1(PercentText(shares_[i].percent)));
    labels.push_back({BarRect(plot, i, shares_[i].percent).center().x(),
                      static_cast<double>(metrics.horizontalAdvance(percents.back()))});
  }
  const std::vector<bool> shown =
      PercentsShown(shares_, labels, metrics.horizontalAdvance(QLatin1Char(' ')), 0, width());
  for (std::size_t i = 0; i < shares_.size(); ++i) {
    const QRectF bar = BarRect(plot, i, shares_[i].percent);
    painter.fillRect(bar, palette().color(QPalette::Highlight));
    if (shown[i]) {
      const double room = labels[i].width + 2;
      painter.drawText(
          QRectF(bar.center().x() - room / 2, bar.top() - kLabelGap - line, room, line),
          Qt::AlignHCenter | Qt::AlignBottom, percents[i]);
    }
    if (i % static_cast<std::size_t>(labelStep) == 0) {
      const double room = plot.slot * labelStep;
      painter.drawText(QRectF(bar.center().x() - room / 2, plot.baseline + kLabelGap, room, line),
                       Qt::AlignHCenter | Qt::AlignTop, QString::number(shares_[i].length));
    }
  }
}
