// Read-only byte streams: over memory, and over the program's built-in resources found by name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace pivro {

class Stream {
public:
    virtual ~Stream() = default;
    // Copies up to count bytes from the current position; returns how many were copied.
    virtual std::size_t Read(char* buffer, std::size_t count) = 0;
    virtual std::size_t Size() const = 0;
    virtual std::size_t Position() const = 0;
    // Reads exactly count bytes or fails with ReadError.
    void ReadBuffer(char* buffer, std::size_t count);
    // The bytes from the position to the end when they already sit in memory, so readers can
    // use them in place; empty for streams that must be read.
    virtual std::optional<std::string_view> RemainingInMemory() const { return std::nullopt; }
    // True when the bytes RemainingInMemory gives stay valid for the rest of the program.
    virtual bool Lasting() const { return false; }
};

// How long bytes handed to a reader stay valid: only while it reads them, or until the program
// ends (data built into the executable), so that readers may keep views into them instead of copies.
enum class BytesLifetime { WhileRead, WholeProgram };

// A stream over bytes that outlive it (static resource data, a test's literal).
class BytesStream : public Stream {
public:
    explicit BytesStream(std::string_view bytes, BytesLifetime lifetime = BytesLifetime::WhileRead)
        : bytes_(bytes), lasting_(lifetime == BytesLifetime::WholeProgram) {}
    std::size_t Read(char* buffer, std::size_t count) override;
    std::size_t Size() const override { return bytes_.size(); }
    std::size_t Position() const override { return position_; }
    std::optional<std::string_view> RemainingInMemory() const override { return bytes_.substr(position_); }
    bool Lasting() const override { return lasting_; }

private:
    std::string_view bytes_;
    bool lasting_;
    std::size_t position_ = 0;
};

// Where built-in resources are found. The program uses the Qt resource system; tests
// substitute lookups with a list missing or unreadable.
class ResourceLookup {
public:
    virtual ~ResourceLookup() = default;
    // A stream over the named resource, or nullptr when there is none.
    virtual std::unique_ptr<Stream> Open(const std::string& name) const = 0;
};

// Resources embedded with the Qt resource system, under a folder such as ":/words/".
class QtResourceLookup : public ResourceLookup {
public:
    explicit QtResourceLookup(std::string folder) : folder_(std::move(folder)) {}
    std::unique_ptr<Stream> Open(const std::string& name) const override;

private:
    std::string folder_;
};

// Opens a built-in resource by name, failing with "Ressource %s non trouvée" when it is missing.
std::unique_ptr<Stream> OpenResource(const ResourceLookup& lookup, const std::string& name);

} // namespace pivro
