#pragma once
// Builds WAV images field by field, so tests can make both the files real encoders write and
// the broken ones we must reject.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace pl::test {

struct WavFormat {
    uint16_t formatTag = 1;  // 1 = PCM, 0xFFFE = extensible
    uint16_t channels = 1;
    uint32_t sampleRate = 22050;
    uint16_t bitsPerSample = 16;
    uint16_t blockAlign = 0;  // 0 = channels * bits / 8
    uint16_t subformat = 1;   // for extensible: the GUID's leading format code
};

class WavBytes {
public:
    WavBytes& Riff(const char* magic = "RIFF", const char* type = "WAVE") {
        Id(magic);
        U32(0);  // patched in Bytes()
        Id(type);
        return *this;
    }
    WavBytes& Fmt(const WavFormat& f) {
        const bool ext = f.formatTag == 0xFFFE;
        Id("fmt ");
        U32(ext ? 40 : 16);
        U16(f.formatTag);
        U16(f.channels);
        U32(f.sampleRate);
        const uint16_t align = f.blockAlign ? f.blockAlign : static_cast<uint16_t>(f.channels * f.bitsPerSample / 8);
        U32(f.sampleRate * align);
        U16(align);
        U16(f.bitsPerSample);
        if (ext) {
            U16(22);                 // extension size
            U16(f.bitsPerSample);    // valid bits
            U32(0);                  // channel mask
            U16(f.subformat);        // GUID: format code, then the fixed tail
            for (int i = 0; i < 14; ++i) bytes_.push_back(std::byte{0});
        }
        return *this;
    }
    WavBytes& Data(const std::vector<int16_t>& samples) {
        Id("data");
        U32(static_cast<uint32_t>(samples.size() * 2));
        for (int16_t s : samples) U16(static_cast<uint16_t>(s));
        return *this;
    }
    // A chunk with an arbitrary id and body; odd sizes get the pad byte real files carry.
    WavBytes& Chunk(const char* id, size_t size) {
        Id(id);
        U32(static_cast<uint32_t>(size));
        bytes_.insert(bytes_.end(), size + (size & 1u), std::byte{'x'});
        return *this;
    }
    // A chunk header claiming more bytes than follow.
    WavBytes& ChunkHeader(const char* id, uint32_t declaredSize) {
        Id(id);
        U32(declaredSize);
        return *this;
    }
    WavBytes& Raw(size_t n, std::byte value = std::byte{0}) {
        bytes_.insert(bytes_.end(), n, value);
        return *this;
    }

    std::vector<std::byte> Bytes() const {
        std::vector<std::byte> out = bytes_;
        if (out.size() >= 8) {
            const uint32_t riffSize = static_cast<uint32_t>(out.size() - 8);
            for (int i = 0; i < 4; ++i) out[4 + i] = std::byte(static_cast<unsigned char>(riffSize >> (8 * i)));
        }
        return out;
    }
    std::vector<std::byte> Prefix(size_t n) const {
        std::vector<std::byte> out = Bytes();
        out.resize(std::min(n, out.size()));
        return out;
    }

private:
    void Id(const char* id) {
        for (int i = 0; i < 4; ++i) bytes_.push_back(std::byte(static_cast<unsigned char>(id[i])));
    }
    void U16(uint16_t v) {
        bytes_.push_back(std::byte(v & 0xFF));
        bytes_.push_back(std::byte(v >> 8));
    }
    void U32(uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes_.push_back(std::byte((v >> (8 * i)) & 0xFF));
    }
    std::vector<std::byte> bytes_;
};

inline void WriteFile(const std::filesystem::path& p, const std::vector<std::byte>& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace pl::test
