"""The accessibility tree as a screen reader reads it over AT-SPI (pyatspi): objects, their
states, texts, relations and actions, and where they are on the screen."""

import importlib


class _Pyatspi:
    """pyatspi, imported when first used: it finds its bus from the environment as it connects,
    and a test file that only lists its tests needs none."""

    def __getattr__(self, name):
        try:
            module = importlib.import_module("pyatspi")
        except ImportError as error:
            # A failure, not a "not yet" for the waits: no wait would ever find it.
            raise AssertionError(f"{error}: python3-pyatspi, for /usr/bin/python3") from None
        return getattr(module, name)


pyatspi = _Pyatspi()


def children(obj):
    return [child for child in obj if child is not None]


def descendants(obj):
    for child in children(obj):
        yield child
        yield from descendants(child)


def has_state(obj, state):
    return obj.getState().contains(state)


def text_of(obj):
    return obj.queryText().getText(0, -1)


def targets(obj, relation):
    found = []
    for rel in obj.getRelationSet():
        if rel.getRelationType() == relation:
            found += [rel.getTarget(i) for i in range(rel.getNTargets())]
    return found


def action_names(obj):
    try:
        action = obj.queryAction()
    except NotImplementedError:
        return []
    return [action.getName(i) for i in range(action.nActions)]


def first(objects, what):
    for obj in objects:
        return obj
    raise LookupError(what)


def alert_text(alert):
    return "".join(o.name for o in descendants(alert)
                   if o.getRole() == pyatspi.ROLE_LABEL and has_state(o, pyatspi.STATE_SHOWING))


def centre_of(obj):
    extents = obj.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return extents.x + extents.width // 2, extents.y + extents.height // 2
