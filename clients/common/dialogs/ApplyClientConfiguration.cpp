#include "clients/common/dialogs/ApplyClientConfiguration.h"

#include "net/ClientConfig.h"
#include "net/ClientDataModel.h"
#include "protocol/Message.h"
#include "protocol/TextConverter.h"
#include "protocol/XmlHelpers.h"

#include <pugixml.hpp>
#include <stdexcept>

namespace {

pugi::xml_node RootOf(const std::unique_ptr<pugi::xml_document>& document) {
    return document ? document->document_element() : pugi::xml_node();
}

} // namespace

void ApplyClientConfiguration(const Poker::CMessage& message) {
    const auto converters = ParseXmlText(message.GetString("convertersXML"));
    if (pugi::xml_node root = RootOf(converters)) {
        try {
            LoadTextConvertersFromXml(root);
        } catch (const std::exception&) {
            // A document lacking a converter or an item stops there.
        }
    }
    const auto miniConfig = ParseXmlText(message.GetString("miniConfigXML"));
    if (pugi::xml_node root = RootOf(miniConfig)) {
        try {
            ClientConfig.ParseMiniConfig(root);
        } catch (const std::exception&) {
            // A document lacking a key or with a bad value changes nothing.
        }
    }
    try {
        ClientDataModel.SetServerTime(message.GetString("serverUTCTime"));
    } catch (const std::logic_error&) {
        // The clock keeps its last offset.
    }
}
