#include "ui/controls/fontfaces.h"

#include <QFont>
#include <QHash>

#include <QtGui/private/qfont_p.h>
#include <QtGui/private/qfontengine_ft_p.h>
#include <QtGui/private/qfontengine_p.h>

#include <memory>
#include <vector>

namespace fontfaces {

namespace {

// A size of a face made from the face's engine, with its rendering settings: those Qt copies when
// it resizes an engine, and the forced auto-hinter, which it leaves out.
class DerivedEngine final : public QFontEngineFT {
public:
    static DerivedEngine *make(const QFontEngineFT &face, int pixelSize) {
        QFontDef sized = face.fontDef;
        sized.pixelSize = pixelSize;
        auto engine = std::make_unique<DerivedEngine>(sized);
        if (!engine->initFromFontEngine(&face))
            return nullptr;
        engine->forceAutoHint = face.*(&DerivedEngine::forceAutoHint);
        engine->isSmoothlyScalable = face.isSmoothlyScalable;
        return engine.release();
    }

    explicit DerivedEngine(const QFontDef &sized) : QFontEngineFT(sized) {}
};

// The face a font draws with, whatever its size.
QString faceKey(const QFont &font) {
    QFont face = font;
    face.setPixelSize(1);
    return face.key();
}

// The engine that draws the font's own face (not a fallback for missing characters), loaded.
QFontEngine *primaryEngine(const QFont &font) {
    QFontEngine *engine = QFontPrivate::get(font)->engineForScript(QChar::Script_Common);
    if (engine != nullptr && engine->type() == QFontEngine::Multi)
        engine = static_cast<QFontEngineMulti *>(engine)->engine(0);
    return engine;
}

// The first font of each face, which keeps its engine alive.
QHash<QString, QFont> &faces() {
    static QHash<QString, QFont> faces;
    return faces;
}

}  // namespace

void prepare(const QFont &font) {
    const int pixelSize = font.pixelSize();
    if (pixelSize <= 0)
        return;
    QHash<QString, QFont> &known = faces();
    const QString key = faceKey(font);
    const auto first = known.constFind(key);
    if (first == known.cend()) {
        known.insert(key, font);
        primaryEngine(font);
        return;
    }
    auto *const source = dynamic_cast<QFontEngineFT *>(primaryEngine(*first));
    if (source == nullptr)
        return;

    // Qt looks an engine up by the request it was made for, the pixel size among it: the derived
    // engine goes in under each of the source's requests with the new size.
    QFontCache &cache = *QFontCache::instance();
    std::vector<QFontCache::Key> wanted;
    for (auto it = cache.engineCache.cbegin(); it != cache.engineCache.cend(); ++it) {
        if (it.key().multi || it.value().data != source)
            continue;
        QFontCache::Key sized = it.key();
        sized.def.pixelSize = pixelSize;
        if (cache.engineCache.find(sized) == cache.engineCache.end())
            wanted.push_back(sized);
    }
    if (wanted.empty())
        return;
    // Owned by the cache from here on, which deletes it when no font uses it any more.
    DerivedEngine *const derived = DerivedEngine::make(*source, pixelSize);
    if (derived == nullptr)
        return;
    for (const QFontCache::Key &sized : wanted)
        cache.insertEngine(sized, derived);
}

bool isDerived(const QFont &font) {
    return dynamic_cast<const DerivedEngine *>(primaryEngine(font)) != nullptr;
}

}  // namespace fontfaces
