#include "qelvra10/control/vur_idav.h"

namespace qelvra {

VurIdav::VurIdav() {
  m_lifecycle.UserControl_Initialize();
}

VurIdav::~VurIdav() {
  // A control dropped without its container's Terminate still leaves no hook, menu or GDI
  // object behind, also when it is dropped from inside one of its own events. Nothing may leave
  // a destructor, so here every failure stops at the control, not only the host's.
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
