/*
 * Checks how a configuration object takes over the server's XML document, with the tests parsing
 * into local objects. Documents are built from a complete set of elements, of which a test
 * replaces or drops some, and go through the same parse-then-apply step. The results show three
 * rules: a document is taken whole or not at all, a property element without a value keeps the
 * former setting, and the session tokens are left untouched.
 */
#include "net/ClientConfig.h"

#include "protocol/XmlHelpers.h"

#include <gtest/gtest.h>
#include <map>
#include <stdexcept>

namespace {

// One element per key, as the server sends them; a case replaces or drops one.
using Elements = std::map<std::string, std::string>;

// The values differ from the defaults, so each read is visible. Lists come unsorted and one holds
// 2 twice, to show that the result is sorted and keeps duplicates; 4000000000 exceeds the signed
// 32-bit range.
Elements FullElements() {
    return {
        {"ClientTitle", R"(<property-str name="ClientTitle" value="Test Site"/>)"},
        {"DavUrl", R"(<property-str name="DavUrl" value="https://dav.example/avatars"/>)"},
        {"ClientAutoLogoutTimeout",
         R"(<property-uint name="ClientAutoLogoutTimeout" value="60"/>)"},
        {"RequestPlayMoneyLimit", R"(<property-uint name="RequestPlayMoneyLimit" value="500"/>)"},
        {"RequestPlayMoneyStep", R"(<property-uint name="RequestPlayMoneyStep" value="2500"/>)"},
        {"RegistrationRequireMinimumFields",
         R"(<property-bool name="RegistrationRequireMinimumFields" value="TRUE"/>)"},
        {"TableAllowedSeats", R"(<property-uint-list name="TableAllowedSeats">)"
                              R"(<item value="10"/><item value="2"/><item value="2"/>)"
                              R"(</property-uint-list>)"},
        {"TableAllowedSpeeds", R"(<property-uint-list name="TableAllowedSpeeds">)"
                               R"(<item value="4000000000"/><item value="1"/>)"
                               R"(</property-uint-list>)"},
        {"TableAllowedLowBets", R"(<property-uint-list name="TableAllowedLowBets">)"
                                R"(<item value="200"/></property-uint-list>)"},
        {"TournamentAllowedMaxPlayers", R"(<property-uint-list name="TournamentAllowedMaxPlayers">)"
                                        R"(<item value="9"/><item value="6"/>)"
                                        R"(</property-uint-list>)"},
    };
}

// The map orders the elements by key, not in the order written above. An empty element text adds
// nothing, which is how a case drops a key.
std::string Document(const Elements& elements) {
    std::string text = "<miniconfig>";
    for (const auto& [key, element] : elements)
        text += element;
    return text + "</miniconfig>";
}

// key selects the map entry and need not match the name inside element, which lets a case send
// davurl in place of DavUrl.
std::string FullWith(const std::string& key, const std::string& element) {
    Elements elements = FullElements();
    elements[key] = element;
    return Document(elements);
}

// What the lobby does with the "miniConfigXML" field.
void Apply(CClientConfig& config, const std::string& text) {
    // Text that does not parse gives no document, so config stays as it was and nothing is thrown.
    if (const auto document = ParseXmlText(text))
        config.ParseMiniConfig(document->document_element());
}

// A configuration that differs from the defaults everywhere, so that a value
// left alone cannot pass for one that was read.
CClientConfig Configured() {
    CClientConfig config;
    config.TableAllowedSeats = {3};
    config.TableAllowedSpeeds = {3};
    config.TableAllowedLowBets = {3};
    config.TournamentAllowedMaxPlayers = {3};
    config.ClientTitle = "Before";
    // The document carries no tokens; these two must survive a parse.
    config.sessionAuth = "session-token";
    config.lastSessionAuth = "last-token";
    config.ClientAutoLogoutTimeout = 3;
    config.RequestPlayMoneyStep = 3;
    config.RequestPlayMoneyLimit = 3;
    config.DavUrl = "http://before/";
    config.RegistrationRequireMinimumFields = true;
    return config;
}

} // namespace

TEST(ClientConfig, DefaultsHoldUntilTheServerSendsItsDocument) {
    const CClientConfig config;
    EXPECT_EQ(config.TableAllowedSeats, std::vector<std::uint32_t>{6});
    EXPECT_EQ(config.TableAllowedSpeeds, std::vector<std::uint32_t>{5});
    EXPECT_EQ(config.TableAllowedLowBets, std::vector<std::uint32_t>{10000});
    EXPECT_EQ(config.TournamentAllowedMaxPlayers, std::vector<std::uint32_t>{6});
    EXPECT_EQ(config.ClientTitle, "Orbelle Poker");
    EXPECT_EQ(config.sessionAuth, "");
    EXPECT_EQ(config.lastSessionAuth, "");
    EXPECT_EQ(config.ClientAutoLogoutTimeout, 900u);
    EXPECT_EQ(config.RequestPlayMoneyStep, 1000u);
    EXPECT_EQ(config.RequestPlayMoneyLimit, 1000u);
    EXPECT_EQ(config.DavUrl, "");
    EXPECT_FALSE(config.RegistrationRequireMinimumFields);
    // The shared object must equal a fresh one, which holds only while no earlier test in the
    // process has left a change in it.
    EXPECT_EQ(ClientConfig, config);
}

TEST(ClientConfig, FullDocumentReplacesEveryServerValueAndKeepsTheTokens) {
    CClientConfig config = Configured();
    // Configured already holds true and the document says TRUE, so the flag is turned off first to
    // make the read visible.
    config.RegistrationRequireMinimumFields = false;
    Apply(config, Document(FullElements()));
    EXPECT_EQ(config.ClientTitle, "Test Site");
    // The document's address has no final slash; parsing adds it.
    EXPECT_EQ(config.DavUrl, "https://dav.example/avatars/");
    EXPECT_EQ(config.ClientAutoLogoutTimeout, 60u);
    EXPECT_EQ(config.RequestPlayMoneyLimit, 500u);
    EXPECT_EQ(config.RequestPlayMoneyStep, 2500u);
    EXPECT_TRUE(config.RegistrationRequireMinimumFields);
    // Sent as 10, 2, 2: sorted by value, not as text, and the repeated 2 stays.
    EXPECT_EQ(config.TableAllowedSeats, (std::vector<std::uint32_t>{2, 2, 10}));
    EXPECT_EQ(config.TableAllowedSpeeds, (std::vector<std::uint32_t>{1, 4000000000u}));
    EXPECT_EQ(config.TableAllowedLowBets, std::vector<std::uint32_t>{200});
    EXPECT_EQ(config.TournamentAllowedMaxPlayers, (std::vector<std::uint32_t>{6, 9}));
    EXPECT_EQ(config.sessionAuth, "session-token");
    EXPECT_EQ(config.lastSessionAuth, "last-token");
}

// A missing key is the lookup's std::domain_error naming it; a value that does
// not convert a std::runtime_error; a document that does not parse is ignored.
TEST(ClientConfig, FailedDocumentChangesNothing) {
    enum Outcome { Ignored, MissingKey, BadValue };
    struct Case {
        const char* what;
        std::string document;
        Outcome outcome;
        // The BadValue cases share this text. MissingKey cases give their own, and Ignored cases
        // never compare it.
        const char* error = "A COM error has occurred during miniconfig parsing";
    };
    // In the first case every other key is valid, so a value stored before the failure would show
    // in the final comparison. 4294967296 is one above the largest 32-bit number. Dropping 10
    // characters from the full document leaves it starting with g>, the tail of the root's opening
    // tag.
    const Case cases[] = {
        {"last key missing", FullWith("TournamentAllowedMaxPlayers", ""), MissingKey,
         "cannot find child tag property-uint-list  with name='TournamentAllowedMaxPlayers' in "
         "config file."},
        {"key of the wrong kind",
         FullWith("ClientTitle", R"(<property-uint name="ClientTitle" value="7"/>)"), MissingKey,
         "cannot find child tag property-str  with name='ClientTitle' in config file."},
        {"key spelt in another case",
         FullWith("DavUrl", R"(<property-str name="davurl" value="http://x/"/>)"), MissingKey,
         "cannot find child tag property-str  with name='DavUrl' in config file."},
        {"letters for a number",
         FullWith("RequestPlayMoneyStep",
                  R"(<property-uint name="RequestPlayMoneyStep" value="abc"/>)"),
         BadValue},
        {"number beyond 32 bits",
         FullWith("RequestPlayMoneyLimit",
                  R"(<property-uint name="RequestPlayMoneyLimit" value="4294967296"/>)"),
         BadValue},
        {"negative number",
         FullWith("ClientAutoLogoutTimeout",
                  R"(<property-uint name="ClientAutoLogoutTimeout" value="-1"/>)"),
         BadValue},
        {"word that is not a boolean",
         FullWith("RegistrationRequireMinimumFields",
                  R"(<property-bool name="RegistrationRequireMinimumFields" value="yes"/>)"),
         BadValue},
        {"item without a value",
         FullWith("TableAllowedLowBets", R"(<property-uint-list name="TableAllowedLowBets">)"
                                         R"(<item value="1"/><item/></property-uint-list>)"),
         BadValue},
        {"item that is not a number",
         FullWith("TableAllowedSeats", R"(<property-uint-list name="TableAllowedSeats">)"
                                       R"(<item value="six"/></property-uint-list>)"),
         BadValue},
        {"empty text", "", Ignored},
        {"text that is not well formed", Document(FullElements()).substr(10), Ignored},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CClientConfig config = Configured();
        try {
            Apply(config, c.document);
            // Reached only without an exception, so a MissingKey or BadValue case that fails to
            // throw is reported here.
            EXPECT_EQ(c.outcome, Ignored) << "no exception";
        } catch (const std::domain_error& error) {
            EXPECT_EQ(c.outcome, MissingKey);
            EXPECT_STREQ(error.what(), c.error);
        } catch (const std::runtime_error& error) {
            // std::domain_error derives from std::logic_error, not std::runtime_error, so a
            // missing key cannot end up in this handler.
            EXPECT_EQ(c.outcome, BadValue);
            EXPECT_STREQ(error.what(), c.error);
        }
        // Runs for each outcome: a failed or ignored document must leave the whole object as it
        // began.
        EXPECT_EQ(config, Configured());
    }
}

TEST(ClientConfig, ElementsWithoutValuesOrItemsAreNotErrors) {
    CClientConfig config = Configured();
    Elements elements = FullElements();
    // A property without a value attribute leaves the old setting, while a list item without one
    // is a BadValue case in the test above.
    elements["ClientTitle"] = R"(<property-str name="ClientTitle"/>)";
    elements["RequestPlayMoneyStep"] = R"(<property-uint name="RequestPlayMoneyStep"/>)";
    // A list element without items is a valid empty list, so it replaces the old {3}.
    elements["TableAllowedSeats"] = R"(<property-uint-list name="TableAllowedSeats"/>)";
    // Keys and items are found at any depth below the root.
    elements["DavUrl"] = R"(<group><property-str name="DavUrl" value="http://dav/"/></group>)";
    // Document order is 5, then 1; the nesting of 5 has no effect and the result is sorted.
    elements["TableAllowedLowBets"] = R"(<property-uint-list name="TableAllowedLowBets">)"
                                      R"(<more><item value="5"/></more><item value="1"/>)"
                                      R"(</property-uint-list>)";
    Apply(config, Document(elements));
    EXPECT_EQ(config.ClientTitle, "Before");
    EXPECT_EQ(config.RequestPlayMoneyStep, 3u);
    EXPECT_TRUE(config.TableAllowedSeats.empty());
    EXPECT_EQ(config.DavUrl, "http://dav/");
    EXPECT_EQ(config.TableAllowedLowBets, (std::vector<std::uint32_t>{1, 5}));
    // An ordinary key still takes its sent value, which shows the document was applied and not
    // ignored.
    EXPECT_EQ(config.RequestPlayMoneyLimit, 500u);
}

TEST(ClientConfig, DavUrlEndsWithASlashUnlessEmpty) {
    const std::pair<const char*, const char*> cases[] = {
        {"http://dav/avatars", "http://dav/avatars/"},
        {"http://dav/avatars/", "http://dav/avatars/"},
        {"", ""},
    };
    // The first address gains a slash, the second must not gain another, and an empty one stays
    // empty rather than becoming a lone slash.
    for (const auto& [sent, kept] : cases) {
        CClientConfig config;
        Apply(config, FullWith("DavUrl", std::string(R"(<property-str name="DavUrl" value=")") +
                                             sent + R"("/>)"));
        EXPECT_EQ(config.DavUrl, kept) << sent;
    }
}

TEST(ClientConfig, BooleansTakeTheWordsInAnyLetterCase) {
    // Letter case is free but the words are not: yes is rejected in FailedDocumentChangesNothing.
    const std::pair<const char*, bool> cases[] = {
        {"true", true}, {"True", true}, {"FALSE", false}, {"false", false}};
    for (const auto& [text, expected] : cases) {
        CClientConfig config;
        // Starting from the opposite value makes a setting that was never written fail the check.
        config.RegistrationRequireMinimumFields = !expected;
        Apply(config,
              FullWith(
                  "RegistrationRequireMinimumFields",
                  std::string(R"(<property-bool name="RegistrationRequireMinimumFields" value=")") +
                      text + R"("/>)"));
        EXPECT_EQ(config.RegistrationRequireMinimumFields, expected) << text;
    }
}
