#pragma once

#include "protocol/Enumerations.h"
#include "protocol/TextConverterItem.h"
#include "protocol/XmlHelpers.h"

#include <cstddef>
#include <map>
#include <string>

// The texts of one wire enumeration `E`: a wire code gives the item with the
// value's key, display text and money format. Filled from the built-in tables
// by InitTextConverters and overridden by the server's converters document.
// Used on the user-interface thread only; it has no lock.
template <class E> class CTextConverter {
public:
    explicit CTextConverter(std::string name) : m_name(std::move(name)) {}
    CTextConverter(const CTextConverter&) = delete;
    CTextConverter& operator=(const CTextConverter&) = delete;

    const std::string& Name() const { return m_name; }

    // Replaces every item; a later item with the same key or code wins.
    void SetItems(const CTextConverterItem* items, std::size_t count) {
        m_itemsByValue.clear();
        m_itemsByKey.clear();
        for (std::size_t i = 0; i < count; ++i) {
            m_itemsByKey[items[i].key] = items[i];
            m_itemsByValue[items[i].code] = items[i];
        }
    }

    // The item for `code`, or the fallback item ("default", "unknown") when
    // there is none. Valid until the next SetItems.
    const CTextConverterItem& GetByValue(int code) const {
        auto it = m_itemsByValue.find(code);
        return it != m_itemsByValue.end() ? it->second : FallbackItem();
    }
    const CTextConverterItem& GetByValue(E value) const {
        return GetByValue(static_cast<int>(value));
    }

    // Takes "text" and "format" of each known key from the document's
    // "converter" element of this name. Throws std::domain_error when that
    // element or an item of one of the keys is missing; the keys before it
    // (in key order) keep their new texts.
    void LoadFromXml(pugi::xml_node root) {
        const pugi::xml_node converter = FindChildByAttribute(root, "converter", "name", m_name);
        for (auto& [key, item] : m_itemsByKey) {
            const pugi::xml_node element = FindChildByAttribute(converter, "item", "key", key);
            if (auto text = AttributeText(element, "text"))
                item.text = std::move(*text);
            if (auto format = AttributeText(element, "format"))
                item.format = std::move(*format);
            m_itemsByValue[item.code] = item;
        }
    }

    const std::map<int, CTextConverterItem>& ItemsByValue() const { return m_itemsByValue; }
    const std::map<std::string, CTextConverterItem>& ItemsByKey() const { return m_itemsByKey; }

    static const CTextConverterItem& FallbackItem() {
        // Built at first use, so a lookup during start-up never meets it unbuilt.
        static const CTextConverterItem fallback{0, "default", "unknown", "%1%"};
        return fallback;
    }

private:
    std::string m_name;
    std::map<int, CTextConverterItem> m_itemsByValue;
    std::map<std::string, CTextConverterItem> m_itemsByKey;
};

// The process-wide converters, defined in protocol/Globals.cpp in this order.
extern CTextConverter<MoneyTransactionType> TheMoneyTransactionTypeConverter;
extern CTextConverter<MoneyType> TheMoneyTypeConverter;
extern CTextConverter<PlayerAction> ThePlayerActionConverter;
extern CTextConverter<GameType> TheGameTypeConverter;
extern CTextConverter<GameSpeed> TheGameSpeedConverter;
extern CTextConverter<TournamentState> TheTournamentStateConverter;
extern CTextConverter<TournamentType> TheTournamentTypeConverter;
extern CTextConverter<PotType> ThePotTypeConverter;
extern CTextConverter<ConfigFileType> TheConfigFileTypeConverter;
extern CTextConverter<AnimationType> TheAnimationTypeConverter;

// Fills the ten converters with their built-in tables, discarding overrides.
void InitTextConverters();

// Applies the server's converters document (its document element) to every
// converter but the animation types. Throws std::domain_error at the first
// missing converter or item; the converters before it keep their new texts.
void LoadTextConvertersFromXml(pugi::xml_node root);
