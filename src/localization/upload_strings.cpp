#include "localization/upload_strings.h"

#include <array>
#include <string_view>

#include "localization/extra_strings.h"

namespace korvane {
namespace {

using UploadTable = std::array<std::u16string_view, kUploadStringCount>;

constexpr UploadTable kEnglish = {
    u"The mouse did not get the profile",
    u"No answer from the mouse. Is it switched on and near its receiver?",
    u"The receiver was removed during the upload.",
    u"Could not write to the receiver.",
    u"The profile is saved here; Apply sends it again.",
};

constexpr UploadTable kSimplifiedChinese = {
    u"鼠标没有收到模式配置", u"鼠标没有应答。请确认鼠标已开启并靠近接收器。", u"上传过程中接收器被拔出。",
    u"无法写入接收器。",     u"模式已保存在本机；按“应用”可重新发送。",
};

constexpr UploadTable kTraditionalChinese = {
    u"滑鼠沒有收到模式配置", u"滑鼠沒有回應。請確認滑鼠已開啟並靠近接收器。", u"上傳過程中接收器被拔出。",
    u"無法寫入接收器。",     u"模式已儲存在本機；按「套用」可重新傳送。",
};

}  // namespace

std::u16string GetUploadString(UploadString text) {
  static constexpr ExtraStrings<kUploadStringCount> kTables{kEnglish, kSimplifiedChinese,
                                                            kTraditionalChinese};
  return kTables.Get(static_cast<std::size_t>(text));
}

}  // namespace korvane
