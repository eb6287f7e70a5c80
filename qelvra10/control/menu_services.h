// What the menu message handler asks of the control's rendering subsystems: metrics,
// measuring and drawing. Each call only forwards, so measure and draw
// requests allocate nothing here.
#pragma once

#include "qelvra10/forms/menu_messages.h"
#include "qelvra10/render/draw_item.h"
#include "qelvra10/render/measure_item.h"
#include "qelvra10/render/menu_metrics.h"

namespace qelvra {

class ControlMenuServices final : public MenuMessageServices {
 public:
  ControlMenuServices(MenuMetrics& metrics, ItemMeasure& measure, ItemPainter& painter)
      : metrics_(metrics), measure_(measure), painter_(painter) {}
  ControlMenuServices(const ControlMenuServices&) = delete;
  ControlMenuServices& operator=(const ControlMenuServices&) = delete;
  ~ControlMenuServices() = default;

  // A settings change may also be a change of theme or of the user's app mode.
  void RefreshMenuMetrics() override {
    metrics_.RefreshMenuMetrics();
    painter_.SettingsChanged();
  }
  bool MenuScaleChanged() override { return metrics_.ScaleChanged(); }
  void MeasureItem(Long itemID, Long& itemWidth, Long& itemHeight) override {
    measure_.MeasureItem(itemID, itemWidth, itemHeight);
  }
  // The painter reads all it needs from the record; wParam (the control ID, 0 for menus)
  // adds nothing.
  void DrawItem(const DRAWITEMSTRUCT& dis, WPARAM /*wParam*/) override { painter_.DrawItem(dis); }

 private:
  MenuMetrics& metrics_;
  ItemMeasure& measure_;
  ItemPainter& painter_;
};

}  // namespace qelvra
