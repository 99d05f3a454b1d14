// The plug-in registry and the decode through the helper, with test plug-ins built by the tests:
// the folder listing, the order plug-ins are asked in, the 2 KB header, and every way a plug-in
// can fail, crash or hang.
#include "plugins/pluginregistry.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>

#include "plugins/plugindecode.h"
#include "plugins/tests/plugintestfolder.h"

namespace {

using namespace std::chrono_literals;

// "ZTST", then bytes 4 to 6 = 10 20 30, the rest 0 up to the last header byte, 2045 to 2047.
std::vector<uint8_t> TestPicture(size_t size = 4096, uint8_t last = 0x77)
{
    std::vector<uint8_t> bytes(size, 0);
    const uint8_t head[] = {'Z', 'T', 'S', 'T', 10, 20, 30};
    // Copies no more than the file holds: all 7 bytes for a size of 7, none for an empty file.
    std::copy(head, head + std::min(size, sizeof head), bytes.begin());
    // The marks at the end of the header exist only in files that reach 2048 bytes; in shorter
    // ones these positions would lie outside the vector.
    if (size >= 2048) {
        bytes[2045] = 0x55;
        bytes[2046] = 0x66;
        bytes[2047] = last;
    }
    return bytes;
}

std::vector<std::string> Names(const CPluginRegistry& registry)
{
    std::vector<std::string> names;
    // Keeps the loading order, so comparing the result checks the order as well as the names.
    for (const tagPLUGINRECORD& record : registry.GetPlugins())
        names.push_back(record.strName);
    return names;
}

uint32_t Pixel(const tagPICTURE& picture, int x)
{
    uint32_t value = 0;
    // Reads the first row only and ignores the stride, which suits the test plug-ins' pictures of
    // height 1.
    std::memcpy(&value, picture.bits.data() + 4 * x, 4);
    return value;
}

TEST(PluginRegistry, ListsLoadableNamedPluginsOnceInNameOrder)
{
    CPluginTestFolder folder;
    // The letters in front fix the name order. The crashing plug-in comes first and the exiting
    // one stands in the middle, so the later ones are listed only if loading goes on after a lost
    // helper run.
    folder.AddPlugin("crasheslisted", "a-crashes.so");
    folder.AddPlugin("good", "b-good.spi");
    folder.AddPlugin("good", "c-good-copy.so");
    folder.AddPlugin("noname", "d-noname.so");
    folder.AddPlugin("noplugininfo", "e-noinfo.so");
    folder.AddPlugin("exitslisted", "ee-exits.so");
    folder.AddPlugin("other", "f-other.so");
    folder.AddPlugin("other", "g-other.dll");
    folder.Write("h-text.spi", "not a shared object");
    std::filesystem::create_directory(folder / "i-folder.so");
    folder.AddPlugin("palette", "j-palette.so");

    CPluginRegistry registry(ZUM_TEST_HOST);
    // Three remain: good from b, other from f and palette from j. The copy in c is dropped because
    // its plug-in name is already listed, although its file name differs.
    EXPECT_EQ(registry.LoadPlugins(folder.Path()), 3);
    EXPECT_EQ(Names(registry), (std::vector<std::string>{"good", "other", "palette"}));
    // Of two files with the same plug-in name, the one earlier in name order is kept.
    EXPECT_EQ(registry.GetPlugins()[0].strPath, folder / "b-good.spi");
    const tagPLUGINRECORD& good = registry.GetPlugins()[0];
    EXPECT_TRUE(good.bIsSupported && good.bGetPicture && good.bGetPictureInfo);
    EXPECT_FALSE(good.bGetPreview);

    // Trailing slashes name the same folder, and its plug-ins are not listed twice.
    EXPECT_EQ(registry.LoadPlugins(folder.Path() + "///"), 0);
    // Unloading also frees the names, so the same folder adds all three again instead of none.
    registry.UnloadPlugins();
    EXPECT_TRUE(registry.GetPlugins().empty());
    EXPECT_EQ(registry.LoadPlugins(folder.Path() + "///"), 3);
}

TEST(PluginRegistry, MissingFolderOrHostListsNothing)
{
    CPluginTestFolder folder;
    folder.AddPlugin("good", "good.so");
    CPluginRegistry registry(ZUM_TEST_HOST);
    EXPECT_EQ(registry.LoadPlugins(folder / "missing"), 0);
    EXPECT_EQ(registry.LoadPlugins(""), 0);
    // The folder does hold a plug-in that loads, so the 0 comes from the missing helper and not
    // from an empty folder.
    CPluginRegistry noHost(folder / "no-such-host");
    EXPECT_EQ(noHost.LoadPlugins(folder.Path()), 0);
}

struct tabDECODECASE {
    const char* name;
    std::vector<const char*> plugins;  // in loading order, one folder each
    std::vector<uint8_t> file;
    EPluginDecode expected;
    uint32_t thirdPixel;  // when decoded: the plug-in's own colour
};

class PluginDecode : public testing::TestWithParam<tabDECODECASE> {};

TEST_P(PluginDecode, AsksTheLastLoadedFirstAndSurvivesItsFaults)
{
    const tabDECODECASE& c = GetParam();
    CPluginTestFolder folder;
    // Shorter than the default limit of 5 seconds, so that the hanging plug-in is given up well
    // inside the bound checked below.
    CPluginRegistry registry(ZUM_TEST_HOST, 1500ms);
    for (size_t i = 0; i < c.plugins.size(); ++i) {
        // A folder for each plug-in makes the table decide the loading order; within one folder
        // the file names would decide it.
        const std::string sub = folder / std::to_string(i);
        std::filesystem::create_directory(sub);
        std::filesystem::copy_file(std::string(ZUM_TEST_PLUGIN_DIR) + "/" + c.plugins[i] + ".so", sub + "/p.so");
        // Checked at once, since a plug-in that was not listed would quietly change which one gets
        // asked.
        ASSERT_EQ(registry.LoadPlugins(sub), 1) << c.plugins[i];
    }
    const std::string path = folder.Write("picture.bin", c.file);
    tagPICTURE picture;
    const auto start = std::chrono::steady_clock::now();
    // The decode works on the set, not the registry, and carries its own helper path and time
    // limit along.
    EXPECT_EQ(DecodePluginPicture(*registry.GetSet(), path, 64, picture), c.expected);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);  // a hang is given up, not waited for
    if (c.expected != EPluginDecode::Decoded) {
        // No failure may leave a half-made picture behind. The checks after this need a decoded
        // one, hence the return.
        EXPECT_TRUE(picture.IsEmpty());
        return;
    }
    ASSERT_EQ(picture.width, 3);
    ASSERT_EQ(picture.height, 1);
    EXPECT_EQ(Pixel(picture, 2), c.thirdPixel);
}

// The third pixel tells which plug-in answered: 0xFF010000 for good and 0xFF020000 for other. With
// good loaded before other, the expected colour is other's, and swapping them swaps the colour. In
// FailureStopsTheWalk the failing plug-in is asked first, and good, which could decode the file,
// must not be tried after it.
const tabDECODECASE kDecodeCases[] = {
    {"LastLoadedFirst", {"good", "other"}, TestPicture(), EPluginDecode::Decoded, 0xFF020000},
    {"OtherOrder", {"other", "good"}, TestPicture(), EPluginDecode::Decoded, 0xFF010000},
    {"NotItsFormat", {"good"}, std::vector<uint8_t>(4096, 'x'), EPluginDecode::NotSupported, 0},
    // The plug-in refuses a file whose byte 2047 is 0xEE: it saw the whole 2 KB header.
    {"WholeHeaderSeen", {"good"}, TestPicture(4096, 0xEE), EPluginDecode::NotSupported, 0},
    {"ShortFileZeroFilled", {"good"}, TestPicture(7), EPluginDecode::Decoded, 0xFF010000},
    {"EmptyFile", {"good"}, {}, EPluginDecode::NotSupported, 0},
    {"WithoutPictureInfo", {"noinfoentry"}, TestPicture(), EPluginDecode::Decoded, 0xFF010000},
    {"PictureInfoFails", {"infofails"}, TestPicture(), EPluginDecode::Failed, 0},
    {"RetriedAt128", {"at128"}, TestPicture(), EPluginDecode::Decoded, 0xFF010000},
    {"Fails", {"fails"}, TestPicture(), EPluginDecode::Failed, 0},
    // The first plug-in that takes the file is the only one asked.
    {"FailureStopsTheWalk", {"good", "fails"}, TestPicture(), EPluginDecode::Failed, 0},
    {"Crashes", {"crashes"}, TestPicture(), EPluginDecode::Crashed, 0},
    {"Hangs", {"hangs"}, TestPicture(), EPluginDecode::TimedOut, 0},
    {"HeaderLies", {"lies"}, TestPicture(), EPluginDecode::Refused, 0},
    {"PrintsToStandardOutput", {"prints"}, TestPicture(), EPluginDecode::Decoded, 0xFF010000},
    {"PaletteBitmap", {"palette"}, TestPicture(), EPluginDecode::Decoded, 0xFF0000FF},
    {"NoPlugins", {}, TestPicture(), EPluginDecode::NotSupported, 0},
};

// The row's name becomes part of the test name, so it has to be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Cases, PluginDecode, testing::ValuesIn(kDecodeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PluginDecode, PictureCarriesTheHeaderBytesAndTheAskedPlugin)
{
    CPluginTestFolder folder;
    CPluginRegistry registry(ZUM_TEST_HOST);
    std::filesystem::create_directory(folder / "a");
    std::filesystem::create_directory(folder / "b");
    folder.AddPlugin("good", "a/good.so");
    folder.AddPlugin("other", "b/other.so");
    registry.LoadPlugins(folder / "a");
    // Loaded second, so the plug-in in b is asked before the one in a.
    registry.LoadPlugins(folder / "b");
    const std::string path = folder.Write("picture.bin", TestPicture());
    tagPICTURE picture;
    ASSERT_EQ(DecodePluginPicture(*registry.GetSet(), path, 0, picture), EPluginDecode::Decoded);
    // The bytes the plug-in was given sit in the pixels, and the colour is the last loaded one's.
    EXPECT_EQ(Pixel(picture, 0), 0xFF0A141Eu);
    // Header bytes 2045 to 2047, 55 66 77, fill this pixel, as bytes 4 to 6, 10 20 30 or
    // hexadecimal 0A 14 1E, fill the one before. Together they show that both ends of the 2 KB
    // header arrived.
    EXPECT_EQ(Pixel(picture, 1), 0xFF556677u);
    EXPECT_EQ(Pixel(picture, 2), 0xFF020000u);
}

TEST(PluginDecode, MissingHostOrFileIsNoCrash)
{
    CPluginTestFolder folder;
    CPluginRegistry registry(ZUM_TEST_HOST);
    folder.AddPlugin("good", "good.so");
    registry.LoadPlugins(folder.Path());
    tagPICTURE picture;
    // A picture file that cannot be found counts as one no plug-in takes, not as a fault of the
    // helper.
    EXPECT_EQ(DecodePluginPicture(*registry.GetSet(), folder / "missing.bin", 0, picture), EPluginDecode::NotSupported);
    // The registry shares its set as const, so the helper path is changed on a copy and the
    // registry keeps its own.
    tagPLUGINSET noHost = *registry.GetSet();
    noHost.strHostPath = folder / "no-such-host";
    // The picture is one that good decodes, so only the missing helper can be the cause, and it
    // has a result of its own.
    EXPECT_EQ(DecodePluginPicture(noHost, folder.Write("p.bin", TestPicture()), 0, picture), EPluginDecode::NoHost);
}

}  // namespace
