/*
 * Builds a complete small skin on disk and lets tests bend it before it is read. String helpers
 * compose the XML, the constructor writes it with the pictures and loads it once, and the editing
 * methods then change the loaded tree in memory, not the file. Read turns the tree as it stands
 * into a new graphics object, so edits must come before it, and they add up over the life of one
 * fixture.
 */
#include "TableFixture.h"

#include "skin/tests/SkinFiles.h"

#include <sstream>
#include <stdexcept>

namespace {

using Node = CTableSkin::Node;

constexpr const char* Suits = "CDPT";

// Four suit letters with ranks 2 to 14 give C2 to T14, 52 cards sharing one picture. The
// constructor writes no none.png, so a read that ends in "nothing" shows that the LOGO entry does
// not need its picture.
std::string Cards() {
    std::string cards;
    for (int suit = 0; suit < 4; ++suit)
        for (int rank = 2; rank <= 14; ++rank)
            cards += std::string(R"(<card type=")") + Suits[suit] + std::to_string(rank) +
                     R"(" img="face.png"/>)";
    return cards + R"(<card type="SBACK" img="back.png"/><card type="SECSET" img="second.png"/>
                      <card type="LOGO" img="none.png"/>)";
}

// The extra text goes in as it is, so it must begin with a space.
std::string Point(const char* element, int x, int y, const std::string& more = "") {
    return std::string("<") + element + " X=\"" + std::to_string(x) + "\" Y=\"" +
           std::to_string(y) + "\"" + more + "/>";
}

// A seat at x whose other points follow from it; info and own info image
// points as given.
std::string Seat(int idx, int x, int infoX, int infoY, const std::string& aligns = "") {
    // Up to three words, for cards, showncards and chips in that order. Words that run out leave
    // their strings empty, and "-" holds a place without giving an align: "- middle -" sets it for
    // showncards alone.
    std::istringstream words(aligns);
    std::string cards, shown, chips;
    words >> cards >> shown >> chips;
    auto align = [](const std::string& text) {
        return text.empty() || text == "-" ? std::string() : " align=\"" + text + "\"";
    };
    // Each point has its own offset, so a reader that mixes two up gets wrong numbers: a seat at x
    // 10 has its cards at 11, 11 and its chips at 14, 14. The own info image point lies 5 right of
    // and 5 below the other, so 100, 200 gives 105, 205.
    return "<seat idx=\"" + std::to_string(idx) + "\" X=\"" + std::to_string(x) +
           R"(" Y="10" W="80" H="60">)" + Point("cards", x + 1, 11, align(cards)) +
           Point("showncards", x + 2, 12, align(shown)) + Point("owncards", x + 3, 13) +
           Point("chips", x + 4, 14, align(chips)) + Point("ownchips", x + 5, 15) +
           Point("avatar", x + 6, 16) + Point("dealerbutton", x + 7, 17) +
           Point("infoimg", infoX, infoY) + Point("owninfoimg", infoX + 5, infoY + 5) +
           Point("turnmark", x + 8, 18) + "</seat>";
}

// The box is raw attribute text and may carry more than the rectangle, such as text and align.
std::string Text(const char* element, const std::string& box, const std::string& color) {
    return std::string("<") + element + " " + box + R"( textcolor=")" + color +
           R"(" fontname="DejaVu Sans" fontsize="8" fontweight="bold" fontstyle="normal"/>)";
}

// The seats are out of order on purpose of the checks: in the layout for two, idx 2 comes before
// idx 1, then a second idx 1 and an idx 4 beyond the count follow with coordinates of 999 and 777.
// Seat index 0 must come out with the first idx 1, whose info image point is 100, 200.
std::string TableScreen() {
    return R"(<tablescreen img="bg.png" icon="table.ico">
      <resource type="img" path="table"/>
      <table X="5" Y="6" img="table.png"/>
      <widow X="300" Y="20"/>
      <dealerbutton img="dealer.png"/>
      <congratulation X="1" Y="2" img="congrat.png"/>
      <log X="3" Y="4" img="log.png"/>)" +
           Text("stakes", R"(X="10" Y="11" W="100" H="20" text="Stakes" align="left")", "#102030") +
           Text("potlabel", R"(X="1" Y="1" W="1" H="1" text="Pot")", "#000000") +
           Text("potvalue", R"(X="2" Y="2" W="2" H="2")", "#000000") +
           Text("betlabel", R"(X="3" Y="3" W="3" H="3" text="Bet")", "#000000") +
           Text("betvalue", R"(X="4" Y="4" W="4" H="4")", "#000000") +
           Text("sidepotvalue", R"(X="5" Y="5" W="5" H="5")", "#000000") +
           R"(<cards X="200" Y="150" tablecardspace="4" downcardspace="9" upcardspace="24">
        <resource type="img" path="cards"/>)" +
           Cards() + R"(</cards>
      <chips textcolor="#00FF00" fontname="DejaVu Sans" fontsize="7" fontweight="normal"
             fontstyle="normal">
        <pots count="2" align="right"><pot X="1" Y="2"/><pot X="3" Y="4"/></pots>
        <rack X="7" Y="8" align="Left"/>
      </chips>
      <seats>
        <resource type="img" path="seats"/>
        <config numseats="2" X="11" Y="12" img="layout2.png">)" +
           Seat(2, 300, 40, 300, "LeFt right RIGHT") + Seat(1, 10, 100, 200, "- middle -") +
           Seat(1, 999, 999, 999) + Seat(4, 777, 777, 777) + R"(</config>
        <config numseats="3" img="layout3.png"><resource type="img" path="three"/>)" +
           Seat(3, 30, 3, 3) + Seat(1, 10, 1, 1) + Seat(2, 20, 2, 2) + R"(</config>
      </seats>
      <players>
        <resource type="img" path="players"/>
        <active img="p.png"/><folded img="p.png"/><own_active img="p.png"/>
        <own_folded img="p.png"/><turn_mark img="p.png"/>
        <loadbar_bg img="p.png" X="1" Y="2"/><loadbar img="p.png" X="5" Y="40"/>
        <own_loadbar_bg img="p.png" X="3" Y="4"/><own_loadbar img="p.png" X="6" Y="7"/>
        <loadbar_disconnected img="p.png"/>)" +
           Text("nicktext", R"(X="0" Y="-20" W="70" H="14")", "#FF0000") +
           Text("moneytext", R"(X="10" Y="20" W="80" H="16")", "#FFFF00") +
           Text("ownmoneytext", R"(X="12" Y="22" W="82" H="18")", "#00FF00") +
           Text("actiontext", R"(X="0" Y="50" W="70" H="14")", "#0000FF") +
           R"(<allintext text="ALL-IN"/><nocashtext textcolor="#00FF00" text="Broke"/>
        <autoplaytext text="Robot"/>
      </players>
      <avatars>
        <resource type="img" path="avatars"/>
        <na_avatar src="na.png"/><loading_avatar src="loading.png"/>
        <avatar num="1" gender="M" path="m1">
          <seats n="2"><img n="1" src="s2_1.png"/><img n="0" src="s2_0.png"/></seats>
        </avatar>
        <avatar num="2" gender="F"><seats n="2"><img n="0" src="s2_0.png"/></seats></avatar>
      </avatars>
      <controls>
        <btnaction1><action type="fold"/><action type="Fold"/><other type="bet"/>
          <action type="wait-bb"/><action type="fold"/><action type="hide"/></btnaction1>
        <btnaction2 capitalize="0"/>
        <btnaction3 capitalize="7"><action/></btnaction3>
      </controls>
    </tablescreen>)";
}

// The nested resource paths add up to the folders the constructor fills: res, img, blue and table
// make res/img/blue/table/, and the icon lies in res/icons/blueicons/. Change a path here and the
// files there must move with it.
std::string Document() {
    return R"(<skinfile>
      <resources path="res">
        <resource type="img" path="img"/><resource type="icon" path="icons"/>
        <resource type="sound" path="snd"/><resource type="text" path="txt"/>
      </resources>
      <sounds><actions/></sounds>
      <skins><skin name="blue">
        <resource type="img" path="blue"/><resource type="icon" path="blueicons"/>)" +
           TableScreen() + R"(</skin></skins></skinfile>)";
}

// Splits "name[value]" into the name and the first attribute's value.
std::pair<std::string, std::string> Step(const std::string& part) {
    // The closing bracket is taken to be the last character. For "seat[2]" the bracket opens at 4
    // of 7 characters, so the value is the 7 - 4 - 2 = 1 character from position 5.
    const std::size_t open = part.find('[');
    if (open == std::string::npos)
        return {part, ""};
    return {part.substr(0, open), part.substr(open + 1, part.size() - open - 2)};
}

} // namespace

CTableSkin::CTableSkin() {
    m_folder.Write("res/icons/blueicons/table.ico", IcoBytes(Qt::blue));
    const std::string screen = "res/img/blue/table/";
    for (const char* name : {"bg.png", "table.png", "dealer.png", "congrat.png", "log.png"})
        WritePng(screen + name, 2, 2, Qt::green);
    WritePng(screen + "cards/face.png", 2, 2, Qt::red);
    // The document does not name this picture at first; its 3 x 1 size tells it from face.png once
    // a test points an element at it.
    WritePng(screen + "cards/alt.png", 3, 1, Qt::yellow);
    WritePng(screen + "cards/back.png", 2, 3, Qt::blue);
    // Holds 14 columns by 4 rows of 2 x 2 pixels.
    WritePng(screen + "cards/second.png", 28, 8, Qt::gray);
    WritePng(screen + "seats/layout2.png", 4, 4, Qt::white);
    WritePng(screen + "seats/three/layout3.png", 5, 5, Qt::white);
    WritePng(screen + "players/p.png", 2, 2, Qt::cyan);
    for (const char* name : {"na.png", "loading.png", "m1/s2_0.png", "m1/s2_1.png"})
        WritePng(screen + "avatars/" + name, 2, 2, Qt::magenta);
    // Written again after the loop, at 6 x 6, so that its size tells it from s2_0.png; before the
    // loop it would end up 2 x 2.
    WritePng(screen + "avatars/m1/s2_1.png", 6, 6, Qt::magenta);
    // The document has to be on disk before the folder is loaded.
    m_folder.Write("Resources.xml", Document());
    m_skin.Load(m_folder.Path());
}

void CTableSkin::WritePng(const std::string& path, int width, int height, QColor color) const {
    m_folder.Write(path, PngBytes(width, height, color));
}

Node CTableSkin::Screen() const {
    return m_skin.GetCurrentSkin().child("tablescreen");
}

// Goes down one level per part and takes the first child that fits, so "seats/config[2]/seat[1]"
// finds the earlier of the two idx 1 seats. The value is compared with whichever attribute is
// written first, which makes attribute order in the XML matter. A part without a match gives a
// null node; that has no children, so the rest of the path stays null too.
Node CTableSkin::At(const std::string& path) const {
    Node node = Screen();
    std::istringstream parts(path);
    for (std::string part; std::getline(parts, part, '/');) {
        const auto [name, value] = Step(part);
        Node found;
        for (const Node child : node.children(name.c_str()))
            if (value.empty() || value == child.first_attribute().value()) {
                found = child;
                break;
            }
        node = found;
    }
    return node;
}

// pugixml ignores edits on a null node, so a mistyped path would leave the skin unchanged and the
// test would check the wrong thing; the throw prevents that.
Node CTableSkin::Existing(const std::string& path) const {
    const Node node = At(path);
    if (!node)
        throw std::logic_error("the test skin has no " + path);
    return node;
}

void CTableSkin::Remove(const std::string& path, const std::string& attribute) {
    Node node = Existing(path);
    // Just the path is checked: removing an attribute that the element lacks changes nothing.
    if (attribute.empty())
        node.parent().remove_child(node);
    else
        node.remove_attribute(attribute.c_str());
}

void CTableSkin::Set(const std::string& path, const std::string& attribute,
                     const std::string& value) {
    Node node = Existing(path);
    // A new attribute goes to the end, so the first one, which At compares, stays the same unless
    // the element had none.
    if (!node.attribute(attribute.c_str()))
        node.append_attribute(attribute.c_str());
    node.attribute(attribute.c_str()).set_value(value.c_str());
}

void CTableSkin::Append(const std::string& path, const std::string& text) {
    pugi::xml_document piece;
    // The default parsing drops comments; the extra flag keeps them, so a test can put a comment
    // among the elements.
    piece.load_string(text.c_str(), pugi::parse_default | pugi::parse_comments);
    Node node = Existing(path);
    // The nodes belong to the local document and end with it, hence copies.
    for (const Node child : piece.children())
        node.append_copy(child);
}

std::string CTableSkin::Read(int seatCount) {
    // Dropped first, so that a failed read leaves no graphics instead of the previous ones.
    // References taken from Graphics() before this call dangle afterwards, and Graphics() may be
    // used again only if the read succeeded.
    m_graphics.reset();
    return Outcome([&] { m_graphics = m_skin.ReadTableScreen(nullptr, seatCount); });
}
