#include "control/vur_idav.h"

namespace qelvra {

VurIdav::VurIdav() = default;

VurIdav::~VurIdav() = default;

void VurIdav::SetFormHandle(Long lNewValue) {
  m_state.m_lFormHandle = lNewValue;
  m_state.m_hWndOwner = lNewValue;
}

}  // namespace qelvra
