// The way in to a VurIdav's subsystem objects for tests, benchmarks, tools and the test host's
// sample applications: not the control's interface (a host goes through VurIdav's own
// members, the type library or the COM server), and free to change with the subsystems.
//
//   qelvra::Internals(control).Model().m_tItems(row)
//
// The object holds a reference to the control and lives no longer than the expression or the
// scope it is made in.
#pragma once

#include "qelvra10/control/vur_idav.h"

namespace qelvra {

// Control is VurIdav or const VurIdav; the subsystems come as const as the control.
template <class Control>
class BasicVurIdavTestAccess {
 public:
  explicit BasicVurIdavTestAccess(Control& control) : control_(control) {}

  auto& State() const { return control_.m_state; }
  auto& Model() const { return control_.m_model; }
  // Rendering: the measuring surface, heights, image list, picture, pattern and fonts.
  auto& Render() const { return control_.m_render; }
  auto& Metrics() const { return control_.m_menuMetrics; }
  auto& Measure() const { return control_.m_measure; }
  auto& Painter() const { return control_.m_painter; }
  // Item queries: per-item state (hPopupMenu, Enabled, Checked, ...).
  auto& ItemStates() const { return control_.m_itemState; }
  auto& Look() const { return control_.m_appearance; }
  // Menu messages, events, form and MDI menus, and the lifecycle.
  auto& Events() const { return control_.m_events; }
  auto& Messages() const { return *control_.m_messages; }
  auto& MDIMenus() const { return control_.m_mdiMenus; }
  auto& FormMenus() const { return control_.m_formMenus; }
  auto& NewItems() const { return control_.m_newItems; }
  auto& Life() const { return control_.m_lifecycle; }

 private:
  Control& control_;
};

using VurIdavTestAccess = BasicVurIdavTestAccess<VurIdav>;

inline VurIdavTestAccess Internals(VurIdav& control) {
  return VurIdavTestAccess(control);
}
inline BasicVurIdavTestAccess<const VurIdav> Internals(const VurIdav& control) {
  return BasicVurIdavTestAccess<const VurIdav>(control);
}

}  // namespace qelvra
