#include "core/base/WriteFaults.h"

#include <algorithm>
#include <vector>

namespace {

std::vector<WriteFault*>& FaultsInPlace() {
    static std::vector<WriteFault*> faults;
    return faults;
}

bool Hits(const WriteFault& fault, WriteStep step, const std::string& path) {
    if (fault.step != step) return false;
    const auto nameStart = path.find_last_of("/\\");
    const std::string name = nameStart == std::string::npos ? path : path.substr(nameStart + 1);
    return name.find(fault.fileName) != std::string::npos;
}

}  // namespace

ScopedWriteFault::ScopedWriteFault(WriteFault fault) : fault_(std::move(fault)) { FaultsInPlace().push_back(&fault_); }

ScopedWriteFault::~ScopedWriteFault() {
    auto& faults = FaultsInPlace();
    faults.erase(std::remove(faults.begin(), faults.end(), &fault_), faults.end());
}

namespace write_faults {

const WriteFault* FaultAt(WriteStep step, const std::string& path) {
    for (const WriteFault* fault : FaultsInPlace())
        if (Hits(*fault, step, path)) return fault;
    return nullptr;
}

bool Fails(WriteStep step, const std::string& path) { return FaultAt(step, path) != nullptr; }

std::size_t BytesThatFit(const std::string& path, std::size_t size) {
    std::size_t fit = size;
    for (WriteFault* fault : FaultsInPlace()) {
        if (!Hits(*fault, WriteStep::Write, path)) continue;
        fit = static_cast<std::size_t>(std::min<std::uint64_t>(fit, fault->bytesLeft));
    }
    for (WriteFault* fault : FaultsInPlace())
        if (Hits(*fault, WriteStep::Write, path)) fault->bytesLeft -= fit;
    return fit;
}

}  // namespace write_faults
