// The module's one way in: what loading it sets up, in this order, and the
// model creator that the molecular library calls for every model identifier.

#include "ModuleStatics.h"
#include "QelAbstractModel.h"
#include "QelSignalReceiver.h"

#include <QelModel/SharedPointerClearer.h>
#include <QelModel/ZUChemAPIBinding.h>

#include <Common/StringLoader.h>
#include <Quorin/DataModelPropertyDatabaseV1.h>

namespace QelModel {

const std::wstring chemApiRootVariable = L"OrvaneRoot";
const std::wstring chemApiLibraryName = L"zuchemapi.dll";
const std::wstring chemApiFolderName = L"bin";
const std::wstring chemApiLoadFailure = L"Failed to load zuchemapi library";

namespace {

boost::shared_ptr<::AbstractModel::IAbstractModelPrivate> CreateAbstractModel(const ::AbstractModel::ModelId& id)
{
    auto* model = new QelAbstractModel(id);
    boost::shared_ptr<::AbstractModel::IAbstractModelPrivate> shared(model);
    model->CreateComponents(shared);
    return shared;
}

struct CreatorRegistration {
    CreatorRegistration() { Quorin::DataModelPropertyDatabaseV1::SetAbstractModelCreator(&CreateAbstractModel); }
} creatorRegistration;

struct RegistryLockLifetime {
    RegistryLockLifetime() { InitializeCriticalSection(&receiverRegistryLock); }
    ~RegistryLockLifetime() { DeleteCriticalSection(&receiverRegistryLock); }
};

} // namespace

const std::wstring deletedObjectLabel = L"<Deleted object";
CRITICAL_SECTION receiverRegistryLock;

namespace {

RegistryLockLifetime registryLockLifetime;

boost::shared_ptr<QelSignalReceiver> globalEventReceiver = CreateGlobalEventReceiver();
Common::SharedPointerClearer<QelSignalReceiver> globalEventReceiverClearer(globalEventReceiver, 809);

// Loads the chemistry toolkit, the one place where the module does, and
// checks that it makes a reader. It runs while the module loads, where an
// escaping exception would end the host process, so any failure answers false.
bool ChemApiProbe() noexcept
{
    try {
        LoadZUChemAPILibrary(false);
        const ZUChemAPIMolIO reader;
        return reader != nullptr;
    } catch (...) {
        return false;
    }
}

struct ChemApiProbeAtLoad {
    ChemApiProbeAtLoad() { ChemApiProbe(); }
} chemApiProbeAtLoad;

} // namespace

Common::ThreadLocalData<std::wostringstream, StreamCreator> registeredNameStreams;

namespace {

const Common::StringTableEntry moduleStrings[] = {
    {0x20C0000, L"QEL"},
    {0x20C0001, L"QEL2"},
    {0x20C0002, L"QELP"},
    {0x20C0003, L"CurrentTable"},
    {0x20C0004, L"Database Key"},
    {0x20C0005, L"Molecule Key"},
};
Common::StaticStringTable moduleStringTable(0x20C, moduleStrings, 6);

} // namespace
} // namespace QelModel
