// The image-list host object: ListImages (1-based, with Count and Item), each image's Draw,
// and hImageList, reached late-bound by name as a host's image list control is.
#include "testhost/app/image_list_object.h"
#include "qelvra10/platform/automation_error.h"

namespace testhost {
namespace {

// The host control's own error for an index outside the collection.
constexpr Long kErrIndexOutOfBounds = 35600;

const ole::Variant& Arg(std::span<ole::Variant> args, std::size_t i) {
  if (i >= args.size() || args[i].IsMissing()) ole::Raise(ole::kErrArgumentNotOptional);
  return args[i];
}

UINT DrawStyle(Long style) {
  return style == 1 ? ILD_TRANSPARENT : ILD_NORMAL;
}

class ListImageObject : public ole::DispatchObject {
 public:
  ListImageObject(HIMAGELIST himl, Long index) : DispatchObject(u"ListImage") {
    DefineProperty(u"Index", [index](auto) { return ole::Variant(index); });
    // Draw(hDC, x, y, style): a DC of 0 draws nothing, as the host's image does.
    DefineMethod(u"Draw", [himl, index](std::span<ole::Variant> args) {
      const HDC hdc = ole::CLng(Arg(args, 0));
      const Long x = args.size() > 1 && !args[1].IsMissing() ? ole::CLng(args[1]) : 0;
      const Long y = args.size() > 2 && !args[2].IsMissing() ? ole::CLng(args[2]) : 0;
      const Long style = args.size() > 3 && !args[3].IsMissing() ? ole::CLng(args[3]) : 0;
      if (hdc != 0) ImageList_Draw(himl, index - 1, hdc, x, y, DrawStyle(style));
      return ole::Variant();
    });
  }
};

class ListImagesObject : public ole::DispatchObject {
 public:
  explicit ListImagesObject(HIMAGELIST himl) : DispatchObject(u"ListImages"), himl_(himl) {
    DefineProperty(u"Count", [himl](auto) { return ole::Variant(ImageList_GetImageCount(himl)); });
    DefineProperty(u"Item", [himl](std::span<ole::Variant> args) { return Item(himl, args); });
  }
  static ole::Variant Item(HIMAGELIST himl, std::span<ole::Variant> args) {
    const Long index = ole::CLng(Arg(args, 0));
    if (index < 1 || index > ImageList_GetImageCount(himl))
      ole::Raise(kErrIndexOutOfBounds, u"ImageList", u"Index out of bounds");
    return ole::Variant(
        std::shared_ptr<ole::IDispatchObject>(std::make_shared<ListImageObject>(himl, index)));
  }

 protected:
  // The collection's default member is Item: ListImages(1).
  ole::Variant InvokeUnknown(std::u16string_view name, ole::CallType type,
                             std::span<ole::Variant> args) override {
    if (name.empty() && type != ole::CallType::Let) return Item(himl_, args);
    return DispatchObject::InvokeUnknown(name, type, args);
  }

 private:
  HIMAGELIST himl_;
};

class ImageListHostObject : public ole::DispatchObject {
 public:
  ImageListHostObject(HIMAGELIST himl, bool owns)
      : DispatchObject(u"ImageList"), himl_(himl), owns_(owns) {
    auto images = std::make_shared<ListImagesObject>(himl);
    DefineProperty(u"hImageList", [himl](auto) { return ole::Variant(himl); });
    DefineProperty(u"ListImages", [images, himl](std::span<ole::Variant> args) {
      if (!args.empty()) return ListImagesObject::Item(himl, args);
      return ole::Variant(std::shared_ptr<ole::IDispatchObject>(images));
    });
    DefineProperty(u"ImageWidth", [himl](auto) {
      int cx = 0, cy = 0;
      ImageList_GetIconSize(himl, &cx, &cy);
      return ole::Variant(static_cast<Long>(cx));
    });
    DefineProperty(u"ImageHeight", [himl](auto) {
      int cx = 0, cy = 0;
      ImageList_GetIconSize(himl, &cx, &cy);
      return ole::Variant(static_cast<Long>(cy));
    });
    // Draw(index, hDC, x, y, style), index 1-based.
    DefineMethod(u"Draw", [himl](std::span<ole::Variant> args) {
      ole::Variant index = Arg(args, 0);
      auto image = ListImagesObject::Item(himl, std::span<ole::Variant>(&index, 1));
      return image.AsObject()->Invoke(u"Draw", ole::CallType::Method, args.subspan(1));
    });
  }
  ~ImageListHostObject() override {
    // The list may already be gone (with an earlier desktop, or destroyed by its user): the
    // platform refuses to destroy a list it does not know, so that needs no check of ours.
    if (owns_) ImageList_Destroy(himl_);
  }

 private:
  HIMAGELIST himl_;
  bool owns_;
};

}  // namespace

std::shared_ptr<ole::IDispatchObject> CreateImageListObject(HIMAGELIST himl, bool owns) {
  return std::make_shared<ImageListHostObject>(himl, owns);
}

}  // namespace testhost
