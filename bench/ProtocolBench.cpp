// Encode and decode of a mid-sized message, beside a plain copy of the same
// bytes: the copy is the floor that serialization is measured against.
#include "protocol/ByteInStream.h"
#include "protocol/ByteOutStream.h"
#include "protocol/FieldDescriptor.h"
#include "protocol/MessageFactory.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

// Saves and restores one message of ten integers, ten strings and a list of five records. A
// fixture shared by the three benchmarks registers the message type, fills a message and keeps its
// encoded bytes. Encoding writes that message again, decoding reads the kept bytes, and the plain
// copy moves them, so all three rates count the same number of bytes per iteration.
struct SmallRecord : Poker::ISerializable {
    static constexpr const char* RecordTypeName = "SmallRecord";
    static constexpr const char* ListTypeName = "SmallRecords";
    int id = 0;
    int amount = 0;
    std::string name;
    void Save(std::ostream& os) const override {
        Poker::TheSerializer<int>.Save(os, id);
        Poker::TheSerializer<int>.Save(os, amount);
        Poker::TheSerializer<std::string>.Save(os, name);
    }
    void Load(std::istream& is) override {
        Poker::TheSerializer<int>.Load(is, id);
        Poker::TheSerializer<int>.Load(is, amount);
        Poker::TheSerializer<std::string>.Load(is, name);
    }
    // Has to match what Save writes: 8 covers the two integers at four bytes each, and the
    // string's size varies.
    std::uint32_t Size() const override { return 8 + Poker::TheSerializer<std::string>.Size(name); }
    std::string ToString() const override { return "SmallRecord"; }
};

const char* const IntNames[] = {"i0", "i1", "i2", "i3", "i4", "i5", "i6", "i7", "i8", "i9"};
const char* const TextNames[] = {"t0", "t1", "t2", "t3", "t4", "t5", "t6", "t7", "t8", "t9"};

struct Fixture {
    CMessageFactory factory;
    std::unique_ptr<Poker::CMessage> message;
    Poker::CByteOutStream wire;

    Fixture() {
        CMessageType::Fields fields;
        for (auto* name : IntNames)
            fields.push_back(std::make_unique<Poker::CValueFieldDescriptor<int>>(name));
        for (auto* name : TextNames)
            fields.push_back(std::make_unique<Poker::CValueFieldDescriptor<std::string>>(name));
        fields.push_back(std::make_unique<Poker::CVectorFieldDescriptor<SmallRecord>>("list"));
        // The type must be registered before CreateMessage asks for it by the same id, 1.
        factory.Register(std::make_unique<CMessageType>(1, "Bench", std::move(fields)));

        message = factory.CreateMessage(nullptr, 1);
        for (int i = 0; i < 10; ++i) {
            message->SetInt(IntNames[i], i * 1000);
            message->SetString(TextNames[i], "text" + std::to_string(i));
        }
        // A reference into the message, so the records added below become part of what is saved.
        auto& list = message->List<SmallRecord>("list");
        for (int i = 0; i < 5; ++i) {
            SmallRecord r;
            r.id = i;
            r.amount = i * 50;
            r.name = "player" + std::to_string(i);
            list.Add(r);
        }
        message->Save(wire);
    }
};

Fixture& TheFixture() {
    // Built on the first call and then reused. The benchmarks call this ahead of their loops, so
    // the building is not timed.
    static Fixture fixture;
    return fixture;
}

void BM_Encode(benchmark::State& state) {
    auto& f = TheFixture();
    Poker::CByteOutStream out;
    out.reserve(f.wire.size());
    for (auto _ : state) {
        // Without this, each Save would append to the previous encoding and the buffer would keep
        // growing.
        out.clear_bytes();
        f.message->Save(out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long>(f.wire.size()));
}
BENCHMARK(BM_Encode);

void BM_Decode(benchmark::State& state) {
    auto& f = TheFixture();
    for (auto _ : state) {
        // Reading uses up a stream, so each iteration needs a new one over the same bytes.
        Poker::CByteInStream in(f.wire.data(), f.wire.size());
        auto message = f.factory.RestoreFromStream(nullptr, in);
        benchmark::DoNotOptimize(message.get());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long>(f.wire.size()));
}
BENCHMARK(BM_Decode);

void BM_PlainCopy(benchmark::State& state) {
    auto& f = TheFixture();
    std::string target(f.wire.size(), '\0');
    for (auto _ : state) {
        std::memcpy(target.data(), f.wire.data(), f.wire.size());
        benchmark::DoNotOptimize(target.data());
        // Makes the compiler assume the copied bytes are read, so it cannot drop the repeated
        // identical copies.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long>(f.wire.size()));
}
BENCHMARK(BM_PlainCopy);

} // namespace
