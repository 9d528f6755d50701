// The committed skin is what the generator makes, every file its two
// documents name is there in the form the readers take, and the sounds,
// icons, lists, cards, chips and action buttons are complete.
#include "tools/skingen/ChipArt.h"
#include "tools/skingen/ControlPictures.h"
#include "tools/skingen/PreviewComposer.h"
#include "tools/skingen/ScreenLayout.h"
#include "tools/skingen/SkinGenerator.h"
#include "tools/skingen/TableGeometry.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <pugixml.hpp>
#include <set>
#include <sstream>

namespace SkinGen {
namespace {

namespace fs = std::filesystem;
// The committed skin, whose path the build passes in.
const fs::path Skin = SKIN_SOURCE_DIR;

// Names are relative to the root and use forward slashes, so the sets of two folders can be
// compared directly. Directories are not listed, so an empty one goes unnoticed.
std::set<std::string> FilesBelow(const fs::path& root) {
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file())
            files.insert(fs::relative(entry.path(), root).generic_string());
    return files;
}

std::string Read(const fs::path& path) {
    // Binary mode keeps CR LF and picture bytes as they are. A file that can't be opened gives an
    // empty string and no failure here, so callers that index into the bytes check the size first.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

pugi::xml_document Parse(const char* name) {
    pugi::xml_document document;
    // ASSERT_TRUE needs a function returning void, so a failed load is only recorded and the
    // caller goes on with an empty document.
    EXPECT_TRUE(document.load_file((Skin / name).c_str()));
    return document;
}

TEST(SkinFiles, TheGeneratorMakesTheCommittedSkin) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const auto written = CSkinGenerator::Generate(folder.path().toStdString());
    const fs::path fresh = folder.path().toStdString();
    // Equal sets rule out both missing files and stray ones. The next check does the same for the
    // list Generate returns.
    EXPECT_EQ(FilesBelow(fresh), FilesBelow(Skin))
        << "run scripts/make-skin.sh and commit skins/default";
    EXPECT_EQ(written, FilesBelow(Skin));
    // The two documents are compared byte for byte, the remaining files by name alone.
    for (const char* document : {"Resources.xml", "res.xml"})
        EXPECT_EQ(Read(fresh / document), Read(Skin / document)) << document;
}

// The files "Resources.xml" names: pictures in the image folder and the
// sub-folders its "resource" entries and avatar paths add, icons, sounds
// (with the action sounds' own folder) and text lists.
void CollectResources(pugi::xml_node node, std::map<std::string, std::string> folders,
                      std::set<std::string>& named) {
    // The map is this call's own copy, so a folder added here holds for this node and those below
    // it, while its siblings start again from the parent's paths. Paths add up: "images/" and an
    // entry "lobby" give "images/lobby/".
    for (auto resource : node.children("resource"))
        folders[resource.attribute("type").value()] +=
            std::string(resource.attribute("path").value()) + "/";
    if (std::string(node.name()) == "avatar")
        folders["img"] += std::string(node.attribute("path").value()) + "/";
    // The attribute's name decides which folder its value belongs to. This has to follow the two
    // steps above, which complete the folders.
    for (auto attribute : node.attributes()) {
        const std::string name = attribute.name(), value = attribute.value();
        // The rfind at position 0 tests for a prefix, so names such as "img2" count too. The "src"
        // of a "path" element is left out because it names a folder.
        if (name == "img" || name.rfind("img", 0) == 0 ||
            (name == "src" && std::string(node.name()) != "path"))
            named.insert(folders["img"] + value);
        else if (name == "icon" || name == "iconsortasc" || name == "iconsortdesc")
            named.insert(folders["icon"] + value);
        else if (name == "sound")
            named.insert(folders["sound"] + value);
        else if (name == "text" && std::string(node.name()) == "text")
            named.insert(folders["text"] + value);
    }
    // The "resource" entries were read above and the common "resources" by the caller, so neither
    // is walked again.
    for (auto child : node.children())
        if (std::string(child.name()) != "resource" && std::string(child.name()) != "resources")
            CollectResources(child, folders, named);
}

// The files res.xml names: each "file" against its parent group's folder.
void CollectRes(pugi::xml_node node, const std::string& base, std::set<std::string>& named) {
    // Files use the base from the parent, while this node's own "path" counts only for the groups
    // below. With base "images" and path "table", a file here is "images/a.png" and one in a child
    // group "images/table/a.png".
    for (auto file : node.children("file"))
        named.insert(base + "/" + file.attribute("src").value());
    const auto path = node.child("path");
    // An empty base adds no slash, so the names match those of FilesBelow. A node without a "path"
    // passes its base on unchanged.
    const std::string folder =
        path ? (base.empty() ? "" : base + "/") + path.attribute("src").value() : base;
    for (auto child : node.children())
        if (std::string(child.name()) == "res" || std::string(child.name()) == "res-set")
            CollectRes(child, folder, named);
}

TEST(SkinFiles, EveryFileTheDocumentsNameExists) {
    const auto resources = Parse("Resources.xml");
    std::map<std::string, std::string> common;
    // These folders apply to the whole document, so they are gathered first and serve as the
    // starting map of the walk.
    for (auto resource : resources.document_element().child("resources").children("resource"))
        common[resource.attribute("type").value()] =
            std::string(resource.attribute("path").value()) + "/";
    std::set<std::string> named;
    CollectResources(resources.document_element(), common, named);
    const auto res = Parse("res.xml");
    CollectRes(res.document_element(), "", named);
    // Guards against a walk that finds next to nothing, for which the loop below would pass
    // without checking much.
    EXPECT_GT(named.size(), 120u);
    const auto files = FilesBelow(Skin);
    for (const auto& file : named)
        EXPECT_TRUE(files.count(file)) << file;
}

TEST(SkinFiles, PicturesAreEightBitRgbOrRgba) {
    // The skin's PNG readers take three or four 8-bit channels only.
    for (const auto& file : FilesBelow(Skin)) {
        if (fs::path(file).extension() != ".png")
            continue;
        // A PNG starts with 8 bytes of signature, 8 of chunk length and type, and 4 each for width
        // and height. That puts the bit depth at byte 24 and the colour type at byte 25, where 2
        // is RGB and 6 is RGBA.
        const std::string bytes = Read(Skin / file).substr(0, 26);
        ASSERT_EQ(bytes.size(), 26u) << file;
        EXPECT_EQ(bytes[24], 8) << file;
        EXPECT_TRUE(bytes[25] == 2 || bytes[25] == 6) << file;
    }
}

TEST(SkinFiles, FrameStripsHoldOneFrameOfTheControlsSizePerRow) {
    for (const auto& window : ResWindows())
        for (const auto& control : window.controls)
            for (const auto& picture : PicturesOf(control)) {
                const QImage strip((Skin / "images" / window.folder / picture.file).c_str());
                const int rows = FrameRows(control.kind);
                // The picture of a check box is not measured against the control's box, only for a
                // height that divides into whole rows.
                if (control.kind == ResKind::Check) {
                    EXPECT_EQ(strip.height() % rows, 0) << control.path;
                    continue;
                }
                // Frames are stacked downwards: a box of 80 by 24 with 4 rows needs a strip of 80
                // by 96. A picture that can't be loaded has size 0 by 0 and fails here.
                EXPECT_EQ(strip.size(), QSize(control.box.width(), control.box.height() * rows))
                    << control.path;
            }
    const QImage second((Skin / "images/table/cards/second_set.png").c_str());
    EXPECT_EQ(second.size(), QSize(14 * CTableGeometry::SmallCardSize.width(),
                                   4 * CTableGeometry::SmallCardSize.height()));
    const QImage chips((Skin / "images/table/chips/chips.png").c_str());
    EXPECT_EQ(chips.size(), QSize(14 * ChipArt::ChipSize.width(), ChipArt::ChipSize.height()));
}

TEST(SkinFiles, FourteenDistinctChips) {
    const QImage strip((Skin / "images/table/chips/chips.png").c_str());
    const int width = ChipArt::ChipSize.width();
    // Starting at i + 1 compares each pair once, which makes 91 pairs for 14 chips. The pixels are
    // compared, so two chips drawn alike fail even though they have different places in the strip.
    for (int i = 0; i < ChipArt::ChipCount; ++i)
        for (int j = i + 1; j < ChipArt::ChipCount; ++j)
            EXPECT_NE(strip.copy(i * width, 0, width, strip.height()),
                      strip.copy(j * width, 0, width, strip.height()))
                << "chips " << i << " and " << j;
}

TEST(SkinFiles, CardIndicesAreRedForHeartsAndDiamondsAndBlackOtherwise) {
    // The flag says whether the index should be red; one card of each suit is enough.
    const std::pair<const char*, bool> cards[] = {
        {"ah.png", true}, {"10d.png", true}, {"qs.png", false}, {"2c.png", false}};
    for (const auto& [file, red] : cards) {
        const QImage card = QImage((Skin / "images/table/cards" / file).c_str())
                                .convertToFormat(QImage::Format_ARGB32);
        // The darkest ink in the top-left index decides its colour.
        QColor ink = Qt::white;
        // The scan leaves out the outermost two pixels, so that the card's edge is not taken for
        // ink.
        for (int y = 2; y < 36; ++y)
            for (int x = 2; x < 18; ++x) {
                const QColor pixel = QColor::fromRgb(card.pixel(x, y));
                // Smoothed edges are mixtures of ink and paper, so the darkest pixel comes closest
                // to the pure ink.
                if (pixel.lightness() < ink.lightness())
                    ink = pixel;
            }
        // Shows that ink was found at all, since a blank white corner would leave the lightness at
        // 255.
        EXPECT_LT(ink.lightness(), 120) << file;
        // A red of (200, 20, 30) passes, as 200 is more than 20 + 80. A near-black of (30, 30, 34)
        // doesn't, as its channels are almost equal.
        EXPECT_EQ(ink.red() > ink.green() + 80, red) << file;
    }
}

TEST(SkinFiles, ProgramIconsComeInThreeSizes) {
    for (const char* icon : {"client.ico", "loader.ico"}) {
        QImageReader reader(QString::fromStdString((Skin / "icons" / icon).string()));
        // A set makes the order in the file irrelevant. A missing or additional width fails the
        // comparison, and so does a file without readable images.
        std::set<int> sizes;
        for (int i = 0; i < reader.imageCount(); ++i) {
            reader.jumpToImage(i);
            const QImage image = reader.read();
            EXPECT_FALSE(image.isNull()) << icon;
            sizes.insert(image.width());
        }
        EXPECT_EQ(sizes, (std::set<int>{16, 32, 48})) << icon;
    }
}

TEST(SkinFiles, EverySoundIdHasAShortPcmSound) {
    // The number also tells the list: up to 7 the sound stands directly under "sounds", from 9 on
    // under "actions". No type here has 8 or 21.
    const std::map<std::string, int> ids{
        {"movecard", 1},       {"movemoney", 2},     {"away", 3},          {"error", 4},
        {"congratulation", 5}, {"tablewarning1", 6}, {"tablewarning2", 7}, {"fold", 9},
        {"check", 10},         {"call", 11},         {"ante", 12},         {"bringin", 13},
        {"smallblind", 14},    {"bigblind", 15},     {"bet", 16},          {"raise", 17},
        {"show", 18},          {"muck", 19},         {"wait", 20},         {"wait-bb", 22},
        {"hide", 23}};
    const auto document = Parse("Resources.xml");
    const auto sounds = document.document_element().child("sounds");
    std::set<int> found;
    auto check = [&](pugi::xml_node list, const std::string& folder, bool actions) {
        for (auto sound : list.children("sound")) {
            const auto id = ids.find(sound.attribute("type").value());
            // A failed assertion leaves only the lambda, so the other list is still checked. It
            // must come before the id is used, as an unknown type has no entry to read.
            ASSERT_NE(id, ids.end()) << sound.attribute("type").value();
            EXPECT_EQ(id->second >= 9, actions) << id->first;
            found.insert(id->second);
            const std::string wav = Read(Skin / folder / sound.attribute("sound").value());
            // The usual WAV header takes 44 bytes, so a longer file has at least some sound data,
            // and the reads below stay inside the string.
            ASSERT_GT(wav.size(), 44u);
            EXPECT_EQ(wav.substr(0, 4), "RIFF");
            EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
            // The format code is stored low byte first, and 1 means plain PCM.
            EXPECT_EQ(wav[20] | wav[21] << 8, 1) << "PCM";
            EXPECT_EQ(wav[34], 16) << "16 bits";
            // At 16 bits and one channel, 22050 samples a second take 44100 bytes.
            EXPECT_LT(wav.size(), 44u + 22050u * 2) << "under a second";
        }
    };
    check(sounds, "sounds", false);
    check(sounds.child("actions"), "sounds/actions", true);
    std::set<int> expected;
    for (const auto& [type, id] : ids)
        expected.insert(id);
    // Each sound found is a known one by now, so this catches types that neither list contains.
    EXPECT_EQ(found, expected);
}

TEST(SkinFiles, TextListsEndEveryLineWithCrLf) {
    const auto document = Parse("Resources.xml");
    std::map<std::string, pugi::xml_node> lists;
    for (auto text : document.document_element().child("texts").children("text"))
        lists[text.attribute("type").value()] = text;
    // Stops before the lookups below, because operator[] would quietly add an empty node for a
    // missing type.
    ASSERT_TRUE(lists.count("COUNTRIES") && lists.count("STATES"));
    EXPECT_STREQ(lists["COUNTRIES"].attribute("main").value(), "United States");
    for (const auto& [type, node] : lists) {
        const std::string text = Read(Skin / "texts" / node.attribute("text").value());
        // Needed before the next line, since substr throws when its start wraps round on a shorter
        // text.
        ASSERT_GE(text.size(), 2u);
        EXPECT_EQ(text.substr(text.size() - 2), "\r\n") << type;
        size_t lines = 0;
        // Steps from one LF to the next and counts them, so a lone LF in the middle fails as well
        // as one at the end.
        for (size_t at = text.find('\n'); at != std::string::npos;
             at = text.find('\n', at + 1), ++lines)
            EXPECT_EQ(text[at - 1], '\r') << type;
        EXPECT_GE(lines, 50u) << type;
    }
    // The main country named by the attribute has to be in the list itself.
    EXPECT_NE(Read(Skin / "texts/countries.txt").find("United States\r\n"), std::string::npos);
}

TEST(SkinFiles, ActionsOfferedTogetherLandOnDifferentButtons) {
    // The window gives each offered action the first button that lists it.
    std::vector<std::set<std::string>> buttons;
    // Collects the actions of all buttons without repeats. The 15 expected are the same ones that
    // the offers below use between them.
    std::set<std::string> all;
    for (const auto& control : Screen("tablescreen").controls)
        if (control.kind == ControlKind::ActionButton) {
            buttons.emplace_back(control.actions.begin(), control.actions.end());
            all.insert(control.actions.begin(), control.actions.end());
        }
    EXPECT_EQ(all.size(), 15u);
    const std::vector<std::vector<std::string>> offers{
        {"fold", "check", "bet"},
        {"fold", "call", "raise"},
        {"check", "bet"},
        {"fold", "call"},
        {"fold", "bringin", "bet"},
        {"ante", "sitout"},
        {"smallblind", "wait", "sitout"},
        {"bigblind", "wait-bb", "sitout"},
        {"smallblind", "bigblind", "wait", "sitout"},
        {"show", "muck"},
        {"show", "hide"},
        {"show", "muck", "hide"},
    };
    for (const auto& offer : offers) {
        // Holds the indices of the buttons already taken by this offer.
        std::set<size_t> used;
        for (const auto& action : offer)
            for (size_t i = 0; i < buttons.size(); ++i)
                if (buttons[i].count(action)) {
                    // The insert reports false when an earlier action of the offer has the button.
                    // If "fold" and "check" both had button 0 as their first match, "check" would
                    // fail here. The break keeps to the first match, even when a later button
                    // lists the action too.
                    EXPECT_TRUE(used.insert(i).second) << action << " shares button " << i + 1;
                    break;
                }
        // Also catches an action that no button lists, which passes through the loops above
        // without a check.
        EXPECT_EQ(used.size(), offer.size());
    }
}

TEST(SkinFiles, PreviewsComposeEveryWindow) {
    // Unlike the temporary folder of the first test, nothing here removes these pictures
    // afterwards.
    const std::string folder = std::string(TEST_OUTPUT_DIR) + "/skin-previews";
    CPreviewComposer(Skin.string()).WriteAll(folder);
    for (const char* name : {"table10", "table6", "table2", "lobby", "login", "cashier", "about",
                             "tournlobby", "msgbox"}) {
        // A missing or unreadable file gives a null image, so this checks that each picture was
        // written and can be loaded, not what it shows.
        const QImage preview(QString::fromStdString(folder + "/" + name + ".png"));
        EXPECT_FALSE(preview.isNull()) << name;
    }
}

} // namespace
} // namespace SkinGen
