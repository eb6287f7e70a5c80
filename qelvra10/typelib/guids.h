// The identities of everything the type library publishes. They are fixed for good: hosts
// compiled against the library, and forms saved with the control on them, name the classes,
// interfaces and enumerations by these values. Never change one; a new interface gets a new
// value. The subclassing service's identities stay beside its own description in subclass/.
#pragma once

#include <string_view>

#include "qelvra10/subclass/subclass_typeinfo.h"

namespace qelvra::typelib {

inline constexpr std::u16string_view kLibId = u"{AB0D920A-B5D5-46CC-A1DE-9414A5695789}";
inline constexpr std::u16string_view kClsidVurIdav = u"{ED894497-B5EE-41E3-A4E4-9B6AD29415BA}";
inline constexpr std::u16string_view kIid_VurIdav = u"{04654A6B-3FFB-447F-803B-BE6A3E93D28E}";
inline constexpr std::u16string_view kDiid__VurIdav = u"{2B831FB0-4A95-4C47-8260-06228130EDE4}";
inline constexpr std::u16string_view kGuidCSPHighlightStyleConstants =
    u"{59386B50-BBD3-495F-93E1-95AD532D6E9A}";
inline constexpr std::u16string_view kGuidCSPShowPopupMenuConstants =
    u"{DD919B4D-7114-43A8-BE17-048ACBA3D7A8}";
inline constexpr std::u16string_view kGuidCSPPMENUSysCommandConstants =
    u"{22AFF8CA-618C-4759-952B-E710832AB755}";

inline constexpr std::u16string_view kIid_GSubclass = subclass_typeinfo::kGuid_GSubclassInterface;
inline constexpr std::u16string_view kClsidGSubclass = subclass_typeinfo::kGuidGSubclass;
inline constexpr std::u16string_view kIid_ISubclass = subclass_typeinfo::kGuid_ISubclassInterface;
inline constexpr std::u16string_view kClsidISubclass = subclass_typeinfo::kGuidISubclass;
inline constexpr std::u16string_view kGuidEMsgResponse = subclass_typeinfo::kGuidEMsgResponse;

// The interfaces every dispatch interface derives from, as the platform defines them.
inline constexpr std::u16string_view kIidIDispatch = u"{00020400-0000-0000-C000-000000000046}";
inline constexpr std::u16string_view kIidIUnknown = u"{00000000-0000-0000-C000-000000000046}";
inline constexpr std::u16string_view kIidIClassFactory = u"{00000001-0000-0000-C000-000000000046}";

}  // namespace qelvra::typelib
