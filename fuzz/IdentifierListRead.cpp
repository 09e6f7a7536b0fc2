// Reads outside bytes as a stored list of object identifiers, into an owning
// list and into an adapter: each read either fills the list or leaves it as it was.

#include <QelModel/ObjectIdVector.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

const std::vector<AbstractModel::ObjectId> before{{1, 2, 3}, {4, 5, 0x80000006}};

// The identifiers that the bytes hold when they are a whole list, or the
// list's old content when they are not.
void CheckRead(Common::VectorInterface<AbstractModel::ObjectId>& list, const std::vector<std::uint8_t>& bytes)
{
    Common::PlatformNeutralSerializer in(bytes);
    const bool read = list.Read(in);
    std::vector<AbstractModel::ObjectId> items;
    list.CopyTo(items, Common::VectorInterface<AbstractModel::ObjectId>::All);
    if (!read && items != before)
        std::abort();
    if (read) {
        // What was read writes back as the bytes that were consumed.
        Common::PlatformNeutralSerializer out;
        list.Write(out);
        const auto& written = out.GetBytes();
        if (written.size() + in.GetRemaining() != bytes.size() ||
            !std::equal(written.begin(), written.end(), bytes.begin()))
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<std::uint8_t> bytes(data, data + size);
    Common::StdVector<AbstractModel::ObjectId> owning;
    owning.AppendVector(before);
    CheckRead(owning, bytes);

    std::vector<AbstractModel::ObjectId> adapted = before;
    Common::StdVectorAdapter<AbstractModel::ObjectId> adapter(adapted);
    CheckRead(adapter, bytes);
    return 0;
}
