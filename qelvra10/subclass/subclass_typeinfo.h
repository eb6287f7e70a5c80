// What the type library publishes for the subclassing service: identities, members in their
// published order with dispatch identifiers, parameters and help strings, and the response
// enumeration. The GUIDs are fixed for good: hosts built against the type library use them.
#pragma once

#include <string_view>

#include "qelvra10/model/typeinfo_records.h"
#include "qelvra10/platform/types.h"
#include "qelvra10/subclass/msg_response.h"

namespace qelvra::subclass_typeinfo {

inline constexpr std::u16string_view kGuid_GSubclassInterface =
    u"{265578DD-6D02-4D8D-B5EF-D92DA7D6E27F}";  // _GSubclass
inline constexpr std::u16string_view kGuidGSubclass = u"{F4658CE4-FEE9-428D-9E87-8D3947FBDCA0}";
inline constexpr std::u16string_view kGuid_ISubclassInterface =
    u"{27E83D73-F959-4945-AA6B-D16644107A5A}";  // _ISubclass
inline constexpr std::u16string_view kGuidISubclass = u"{D8BFB49B-5F22-42D8-A348-F3DB837ED39A}";
inline constexpr std::u16string_view kGuidEMsgResponse = u"{99C8D672-5363-4A89-88DA-E70D3E70BE53}";

// The record types, under the names this header has always given them.
using typeinfo::EnumMemberInfo;
using typeinfo::MemberInfo;
using typeinfo::MemberKind;
using typeinfo::ParamInfo;

inline constexpr ParamInfo kAttachDetachParams[] = {
    {u"iwp", u"ISubclass", true}, {u"hwnd", u"Long"}, {u"iMsg", u"Long"}};
// Window handles stay Longs on 64-bit Windows (only their low 32 bits are significant), but
// wParam, lParam and the result may carry addresses there.
inline constexpr ParamInfo kMessageParams[] = {
    {u"hwnd", u"Long"}, {u"iMsg", u"Long"}, {u"wParam", u"LongPtr"}, {u"lParam", u"LongPtr"}};

inline constexpr MemberInfo kGSubclassMembers[] = {
    {u"AttachMessage",
     0x60030001,
     MemberKind::Method,
     {},
     kAttachDetachParams,
     u"Start subclassing for a particular message."},
    {u"DetachMessage",
     0x60030002,
     MemberKind::Method,
     {},
     kAttachDetachParams,
     u"Stop subclassing for a particular message."},
    {u"CurrentMessage",
     0x68030000,
     MemberKind::PropertyGet,
     u"Long",
     {},
     u"Returns the message currently being worked on.  Only valid in the MsgResponse and "
     u"WindowProc items of your implemented interface."},
    {u"CallOldWindowProc", 0x60030003, MemberKind::Method, u"LongPtr", kMessageParams,
     u"Calls the window procedure for this handle which was installed before you added the "
     u"subclass."},
};

inline constexpr MemberInfo kISubclassMembers[] = {
    {u"MsgResponse",
     0x40030000,
     MemberKind::PropertyGetLet,
     u"EMsgResponse",
     {},
     u"Get/set how you will respond to a message.  Raised whenever a message is encountered.  "
     u"Call the CurrentMessage property to determine what message you are currently responding "
     u"to."},
    {u"WindowProc", 0x60030000, MemberKind::Method, u"LongPtr", kMessageParams,
     u"Raised whenever a message you have subclassed is sent."},
};

inline constexpr EnumMemberInfo kEMsgResponseMembers[] = {
    {u"emrConsume", emrConsume},
    {u"emrPostProcess", emrPostProcess},
    {u"emrPreprocess", emrPreprocess},
};

}  // namespace qelvra::subclass_typeinfo
