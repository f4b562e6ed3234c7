/*
 * Draws the word-length chart as a widget. The geometry comes from length_chart's LayOut, fed with
 * text sizes measured in the widget's font; this file only turns its areas into Qt rectangles and
 * paints text and bars into them. The size hints come from the same module's WantedWidth,
 * LeastWidth and LeastHeight. The accessible name and description are converted from Windows-1251
 * once, at construction.
 */
#include "platform/qt/QtLengthChart.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <utility>

#include "platform/qt/QtCp1251.h"
#include "results/LengthChart.h"
#include "results/NumberText.h"

namespace {

using namespace length_chart;

QRectF ToRect(const Area& area) {
  return {area.left, area.top, area.Width(), area.Height()};
}

// Collects every width the layout needs: the line height, one space, the widest length number, and
// each share's percent text, in the order of the shares.
TextSizes MeasuredTexts(const QFontMetrics& metrics, const std::vector<LengthShare>& shares) {
  TextSizes texts;
  texts.lineHeight = metrics.height();
  texts.spaceWidth = metrics.horizontalAdvance(QLatin1Char(' '));
  for (const LengthShare& share : shares) {
    texts.widestLength =
        std::max(texts.widestLength,
                 static_cast<double>(metrics.horizontalAdvance(QString::number(share.length))));
    texts.percentWidths.push_back(
        metrics.horizontalAdvance(QString::fromLatin1(PercentText(share.percent))));
  }
  return texts;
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
  return {LeastWidth(shares_.size(), metrics.horizontalAdvance(QtFromCp1251(AxisCaption()))),
          LeastHeight(metrics.height())};
}

void QtLengthChart::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  const QFontMetrics metrics(font());
  // The last argument is one device pixel in logical units: at a device pixel ratio of 2 it is
  // 0.5.
  const Layout layout = LayOut(shares_, width(), height(), MeasuredTexts(metrics, shares_), 1,
                               1 / painter.device()->devicePixelRatioF());
  const QColor ink = palette().color(QPalette::WindowText);
  painter.setPen(ink);
  painter.drawText(ToRect(layout.caption), Qt::AlignLeft | Qt::AlignTop, QtFromCp1251(Caption()));
  painter.drawText(ToRect(layout.axisCaption), Qt::AlignCenter, QtFromCp1251(AxisCaption()));
  painter.fillRect(ToRect(layout.axis), ink);
  for (std::size_t i = 0; i < shares_.size(); ++i) {
    painter.fillRect(ToRect(layout.bars[i]), palette().color(QPalette::Highlight));
    // A share's percent or length label is drawn only when the layout made room for it.
    if (layout.percents[i]) {
      painter.drawText(ToRect(*layout.percents[i]), Qt::AlignHCenter | Qt::AlignBottom,
                       QString::fromLatin1(PercentText(shares_[i].percent)));
    }
    if (layout.lengths[i]) {
      painter.drawText(ToRect(*layout.lengths[i]), Qt::AlignHCenter | Qt::AlignTop,
                       QString::number(shares_[i].length));
    }
  }
}
