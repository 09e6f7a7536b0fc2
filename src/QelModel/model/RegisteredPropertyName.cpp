#include <QelModel/RegisteredPropertyName.h>

#include "ModuleStatics.h"

#include <locale>

namespace QelModel {
namespace {

std::wstring Format(std::wostringstream& stream, int index)
{
    stream.clear();
    stream.str(std::wstring());
    stream << L'C' << index;
    return stream.str();
}

} // namespace

boost::shared_ptr<std::wostringstream> StreamCreator::operator()() const
{
    boost::shared_ptr<std::wostringstream> stream(new std::wostringstream(std::ios_base::out));
    stream->imbue(std::locale::classic());
    return stream;
}

std::wstring RegisteredPropertyName(int index)
{
    // Without a slot there is no per-thread stream; a stream of its own does.
    if (auto stream = registeredNameStreams.Get(true))
        return Format(*stream, index);
    return Format(*StreamCreator()(), index);
}

} // namespace QelModel
