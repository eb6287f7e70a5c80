#include "control/vur_idav.h"

namespace qelvra {

VurIdav::VurIdav() {
  m_lifecycle.UserControl_Initialize();
}

VurIdav::~VurIdav() {
  // A control dropped without its container's Terminate still leaves no hook, menu or GDI
  // object behind. Dropped from inside an ItemHighlight handler, it lifts that event's table
  // lock first: the rows it guards go with the control, and the termination must empty them.
  m_messages->ReleaseTableLock();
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
