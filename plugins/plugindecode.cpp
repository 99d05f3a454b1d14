// The viewer's side of --decode: the arguments, and the answer read back with every size checked.
#include "plugins/plugindecode.h"

#include <cstring>
#include <string_view>

#include "platform/childprocess.h"
#include "plugins/hostprotocol.h"

namespace {

// Output shorter than a tag matches none, so a helper that ended without answering falls through
// to Crashed.
bool HasTag(const std::vector<uint8_t>& output, std::string_view tag)
{
    return output.size() >= kTagSize && std::memcmp(output.data(), tag.data(), kTagSize) == 0;
}

// Writes to picture only after all checks have passed. The length must match exactly: a 2 x 3
// picture needs 12 + 24 = 36 bytes.
bool ReadPictureAnswer(const std::vector<uint8_t>& output, tagPICTURE& picture)
{
    if (output.size() < kPictureHeadSize)
        return false;
    uint32_t size[2];
    std::memcpy(size, output.data() + kTagSize, sizeof size);
    const uint64_t pixels = uint64_t{size[0]} * size[1];
    // The width limit keeps the stride of 4 * width within int32_t, and the product is taken in 64
    // bits so it cannot wrap. Subtracting the head is sound because the length was checked first.
    if (size[0] == 0 || size[1] == 0 || size[0] > INT32_MAX / 4 || pixels > kMaxPicturePixels
        || output.size() - kPictureHeadSize != pixels * 4)
        return false;
    picture.width = static_cast<int32_t>(size[0]);
    picture.height = static_cast<int32_t>(size[1]);
    picture.format = EPixelFormat::Argb32;
    picture.stride = picture.width * 4;
    picture.bits.assign(output.begin() + kPictureHeadSize, output.end());
    return true;
}

}  // namespace

EPluginDecode DecodePluginPicture(const tagPLUGINSET& set, const std::string& path, int size, tagPICTURE& picture)
{
    picture = {};
    if (set.plugins.empty())
        return EPluginDecode::NotSupported;
    std::vector<std::string> argv{set.strHostPath, std::string(kHostDecode), path, std::to_string(size)};
    // Plug-ins without IsSupported are left out, since the helper would pass over them anyway.
    for (auto it = set.plugins.rbegin(); it != set.plugins.rend(); ++it)
        if (it->bIsSupported)
            argv.push_back(it->strPath);
    // The output limit is the head plus the largest picture allowed, so no valid answer is cut
    // off.
    const tagCHILDRESULT run = RunChildProcess(argv, set.limit, kPictureHeadSize + 4 * static_cast<size_t>(kMaxPicturePixels));
    switch (run.status) {
    case EChildStatus::StartFailed: return EPluginDecode::NoHost;
    case EChildStatus::TimedOut: return EPluginDecode::TimedOut;
    case EChildStatus::Crashed:
    case EChildStatus::TooMuchOutput: return EPluginDecode::Crashed;
    case EChildStatus::Exited: break;
    }
    if (HasTag(run.output, kTagNotSupported))
        return EPluginDecode::NotSupported;
    if (HasTag(run.output, kTagFailed))
        return EPluginDecode::Failed;
    if (HasTag(run.output, kTagRefused))
        return EPluginDecode::Refused;
    // Only a picture also needs exit code 0, as a failed write could have cut it short. Whatever
    // remains is reported as Crashed, including a helper that refuses its arguments: a size
    // outside 0 to 65536 makes it exit with 2 and no answer.
    if (HasTag(run.output, kTagPicture) && run.exitCode == 0 && ReadPictureAnswer(run.output, picture))
        return EPluginDecode::Decoded;
    picture = {};
    return EPluginDecode::Crashed;
}

const char* PluginDecodeNote(EPluginDecode result)
{
    // Without a default case, a compiler that checks enum switches can point out an outcome added
    // later.
    switch (result) {
    case EPluginDecode::Failed: return "plug-in gave no picture";
    case EPluginDecode::Refused: return "plug-in picture refused";
    case EPluginDecode::Crashed: return "plug-in crashed";
    case EPluginDecode::TimedOut: return "plug-in timed out";
    case EPluginDecode::NoHost: return "plug-in helper missing";
    case EPluginDecode::Decoded:
    case EPluginDecode::NotSupported: break;
    }
    return "";
}
