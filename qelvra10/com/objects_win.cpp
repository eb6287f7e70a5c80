#include "qelvra10/com/objects_win.h"

#include "qelvra10/com/com_ptr_win.h"

namespace qelvra::com {

HRESULT CreateServedObject(ServedClass cls, REFIID riid, void** ppv) {
  if (ppv == nullptr) return E_POINTER;
  *ppv = nullptr;
  std::unique_ptr<Served> served = Create(cls);
  if (served == nullptr) return E_OUTOFMEMORY;
  const auto object = ComPtr<IUnknown>::Adopt(cls == ServedClass::VurIdav
                                                  ? NewVurIdavObject(std::move(served), Ids())
                                                  : NewGSubclassObject(std::move(served), Ids()));
  return object->QueryInterface(riid, ppv);
}

}  // namespace qelvra::com
