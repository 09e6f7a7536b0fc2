#pragma once

#include <AbstractModel/IAbstractModel.h>
#include <Common/URI.h>
#include <DataStorage/ExternalTables.h>
#include <DataStorage/ProxyObject.h>

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

namespace DataStorage {

// Reads and writes a model's stored objects.
class ISerializer {
public:
    virtual ~ISerializer() = default;
    virtual int GetType() const = 0;
    // Appends the stored properties of an object, in name order.
    virtual void ReadProperties(const AbstractModel::ObjectId& id, PropertyList& properties) const = 0;
    // The database connection of a number, or empty.
    virtual boost::shared_ptr<IDatabaseConnection> GetDatabaseConnection(int number) const = 0;
    virtual boost::shared_ptr<IExternalTableManager> GetExternalTableManager() const = 0;
};

class DataStorageSerializer : public ISerializer {
public:
    // Stand-in decisions: every model has one main serializer, kept in memory;
    // type 1 is the only type. It holds its model weakly. It owns the store of
    // the model's external tables; connection 0 is the one database
    // connection, over that store, and other numbers give none.
    static boost::shared_ptr<ISerializer> CreateMainSerializer(
        const boost::shared_ptr<AbstractModel::IAbstractModelPrivate>& model, const Common::URI& uri, int type);

    DataStorageSerializer(const boost::shared_ptr<AbstractModel::IAbstractModelPrivate>& model, int type);
    int GetType() const override { return type_; }
    // Reads the model's stored objects; nothing once the model has gone.
    void ReadProperties(const AbstractModel::ObjectId& id, PropertyList& properties) const override;
    boost::shared_ptr<IDatabaseConnection> GetDatabaseConnection(int number) const override;
    boost::shared_ptr<IExternalTableManager> GetExternalTableManager() const override;

    // The store that the data storage manager executes table operations on.
    const boost::shared_ptr<ExternalTableStore>& GetExternalTables() const { return tables_; }

    // Test seams: switches that make the connection or the external table
    // manager come back empty.
    void TestSeamDropConnection(bool drop) { dropConnection_ = drop; }
    void TestSeamDropExternalTableManager(bool drop) { dropTableManager_ = drop; }

private:
    boost::weak_ptr<AbstractModel::IAbstractModelPrivate> model_;
    int type_;
    boost::shared_ptr<ExternalTableStore> tables_;
    boost::shared_ptr<IDatabaseConnection> connection_;
    boost::shared_ptr<IExternalTableManager> tableManager_;
    bool dropConnection_ = false;
    bool dropTableManager_ = false;
};

} // namespace DataStorage
