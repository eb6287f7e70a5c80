#include "control/vur_idav.h"

namespace qelvra {

VurIdav::VurIdav() {
  m_lifecycle.UserControl_Initialize();
}

VurIdav::~VurIdav() {
  // A control dropped without its container's Terminate still leaves no hook, menu or GDI
  // object behind. Termination refused (the table locked by a running ItemHighlight handler)
  // leaves the member objects' own clean-up to do the rest.
  try {
    m_lifecycle.UserControl_Terminate();
  } catch (...) {
  }
}

void VurIdav::SetFormHandle(Long lNewValue) {
  m_state.m_lFormHandle = lNewValue;
  m_state.m_hWndOwner = lNewValue;
}

}  // namespace qelvra
