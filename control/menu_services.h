// What the menu message handler asks of the control, answered by the control's rendering
// subsystems: metrics, measuring and drawing. Each call only forwards, so measure and draw
// requests allocate nothing here.
#pragma once

#include <cstdint>

#include "qelvra10/hook/mdi_store.h"
#include "qelvra10/hook/menu_messages.h"
#include "qelvra10/render/draw_item.h"
#include "qelvra10/render/measure_item.h"
#include "qelvra10/render/menu_metrics.h"

namespace qelvra {

class ControlMenuServices final : public MenuMessageServices {
 public:
  ControlMenuServices(MenuMetrics& metrics, ItemMeasure& measure, ItemPainter& painter,
                      MDIMenuStore& mdiMenus)
      : metrics_(metrics), measure_(measure), painter_(painter), mdiMenus_(mdiMenus) {}
  ControlMenuServices(const ControlMenuServices&) = delete;
  ControlMenuServices& operator=(const ControlMenuServices&) = delete;
  ~ControlMenuServices() = default;

  void RefreshMenuMetrics() override { metrics_.RefreshMenuMetrics(); }
  void MeasureItem(Long itemID, Long& itemWidth, Long& itemHeight) override {
    measure_.MeasureItem(itemID, itemWidth, itemHeight);
  }
  // The painter reads all it needs from the record; wParam (the control ID, 0 for menus)
  // adds nothing.
  void DrawItem(const DRAWITEMSTRUCT& dis, WPARAM /*wParam*/) override { painter_.DrawItem(dis); }
  // wParam is the new frame menu; lParam (the new window menu) is not used.
  void MDISetMenu(WPARAM wParam, LPARAM /*lParam*/) override {
    mdiMenus_.HandleMDISetMenu(static_cast<HMENU>(static_cast<std::uint32_t>(wParam)));
  }

 private:
  MenuMetrics& metrics_;
  ItemMeasure& measure_;
  ItemPainter& painter_;
  MDIMenuStore& mdiMenus_;
};

}  // namespace qelvra
