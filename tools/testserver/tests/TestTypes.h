/*
 * Fills a message factory with the types that the tests exchange, and supplies a small record for
 * the one type that carries a list. A type is an id, a name and an ordered list of field
 * descriptors, and messages are then created by id and filled by field name.
 */
#pragma once

#include "protocol/FieldDescriptor.h"
#include "protocol/MessageFactory.h"
#include "protocol/Serializer.h"

#include <memory>
#include <string>

// A small record standing in for a table record of a list field.
struct STestTable : Poker::ISerializable {
    static constexpr const char* RecordTypeName = "TestTable";
    static constexpr const char* ListTypeName = "TestTables";
    int id = 0;
    std::string name;
    // Writes the values with no names or marks between them, so Load must read them in this same
    // order.
    void Save(std::ostream& os) const override {
        Poker::TheSerializer<int>.Save(os, id);
        Poker::TheSerializer<std::string>.Save(os, name);
    }
    void Load(std::istream& is) override {
        Poker::TheSerializer<int>.Load(is, id);
        Poker::TheSerializer<std::string>.Load(is, name);
    }
    // Must match what Save writes: 4 bytes for the id, then the size of the name as its serializer
    // counts it.
    std::uint32_t Size() const override { return 4 + Poker::TheSerializer<std::string>.Size(name); }
    std::string ToString() const override { return std::to_string(id) + " " + name; }
};

// The lobby types the tests need, with the ids and fields of the protocol.
inline void RegisterLobbyTypes(CMessageFactory& factory) {
    using namespace Poker;
    // Takes raw pointers from new and hands each to a unique_ptr in argument order, so the type
    // owns its descriptors.
    auto make = [&](int id, const char* name, auto... fields) {
        CMessageType::Fields list;
        (list.push_back(std::unique_ptr<CFieldDescriptor>(fields)), ...);
        factory.Register(std::make_unique<CMessageType>(id, name, std::move(list)));
    };
    using Int = CValueFieldDescriptor<int>;
    using Byte = CValueAsFieldDescriptor<int, char>;
    using Flag = CValueFieldDescriptor<bool>;
    using Text = CValueFieldDescriptor<std::string>;
    // Id 74 has to stay free in this list, because tests use it as an unknown type.
    make(1, "Result", new Int("srcMsgId"), new Byte("resultCode"), new Text("text"));
    make(4, "Login", new Text("login"), new Text("password"), new Text("oldAuth"));
    make(5, "Logout");
    make(6, "ClientVersion", new Text("clientVersion"));
    make(7, "ConfigureClient", new Text("convertersXML"), new Text("miniConfigXML"),
         new Text("serverUTCTime"));
    make(8, "Ping");
    make(12, "JoinWaitList", new Int("tableId"), new Flag("join"), new Text("password"));
    make(15, "GetTablesList");
    make(24, "TablesList", new Int("srcMsgId"), new CVectorFieldDescriptor<STestTable>("tables"));
    make(32, "NotifyFromServer", new Text("message"), new Byte("resultCode"));
    make(58, "AuthState", new Int("srcMsgId"), new Text("auth"));
}
