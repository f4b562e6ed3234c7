#pragma once

#include <QString>
#include <QWidget>
#include <vector>

#include "platform/Screen.h"

// The report's picture: one bar per word length, in the order given, its height the share of the
// words that have that length, the largest share reaching the top. Under each bar its length,
// fewer of them where they would crowd; above a bar its per cent where the text fits its width.
// Drawn as shapes, not as an image, so it is sharp at any scale factor; bar edges fall on whole
// device pixels. Many lengths still fit: bars and gaps narrow down to one pixel each. Screen
// readers get its name "Доли длин слов" and every length with its share as its description.
class QtLengthChart final : public QWidget {
 public:
  explicit QtLengthChart(std::vector<LengthShare> shares, QWidget* parent = nullptr);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

  const std::vector<LengthShare>& Shares() const { return shares_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::vector<LengthShare> shares_;
};

// A share as the chart writes it, whatever the locale: at most two decimals, no trailing zeros
// ("33.33", "12.5", "100").
QString ChartPercentText(double percent);

// What a screen reader says for the chart: "длина 1: 33.33%, длина 2: 16.67%".
QString ChartDescription(const std::vector<LengthShare>& shares);
