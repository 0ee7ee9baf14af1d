/*
 * Keeps objects in two layers and lists each layer's live members in the order they were added. An
 * entry is stored twice, by sequence number for listing and by object for lookup, and both must
 * change together.
 */
#include "platform/toplayers.h"
#include <QHash>
#include <QObject>
#include <map>

namespace platform::toplayers {

namespace {
struct Layers {
    quint64 next = 0;
    std::map<quint64, QObject*> byLayer[2];
    QHash<const QObject*, std::pair<int, quint64>> where;
};

Layers& layers()
{
    static Layers l;
    return l;
}
} // namespace

void add(QObject* object, Layer layer)
{
    Layers& l = layers();
    // A second add is ignored even for another layer, so the first layer stands.
    if (!object || l.where.contains(object))
        return;
    const quint64 seq = l.next++;
    l.byLayer[layer][seq] = object;
    l.where.insert(object, {layer, seq});
    // The pointer serves only as a lookup key here; the object is already being destroyed.
    QObject::connect(object, &QObject::destroyed, [object] {
        Layers& ls = layers();
        const auto it = ls.where.constFind(object);
        if (it == ls.where.cend())
            return;
        ls.byLayer[it->first].erase(it->second);
        ls.where.erase(it);
    });
}

QList<QObject*> members(Layer layer)
{
    QList<QObject*> out;
    for (const auto& [seq, object] : layers().byLayer[layer])
        out << object;
    return out;
}

} // namespace platform::toplayers
