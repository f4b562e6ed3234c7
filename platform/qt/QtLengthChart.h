#pragma once

#include <QWidget>
#include <vector>

#include "platform/Screen.h"

// The report's picture on Qt, laid out as results/LengthChart.h says. Drawn as shapes, not as an
// image, so it is sharp at any scale factor; bar edges fall on whole device pixels. Many lengths
// still fit: bars and gaps narrow down to one pixel each. Screen readers get its name "Доли длин
// слов" and every length with its share as its description.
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
