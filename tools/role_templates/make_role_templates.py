#!/usr/bin/env python3
"""Writes the survivors' cut-out templates into content/world/templates: the bodies "role_men" and
"role_women" (the soldier skeleton, a base body, skin-indexed head, bare hands and feet, the
held-wood bone and the piece holders), and the pieces dressed on them: work uniforms, personal
outfits, hands, feet and props. Run from the repository root after changing the lists below."""
import copy
import json
import os

OUT = "content/world/templates"
# Props by reference name (the rooms ask for them by index: tools/role_templates and
# RoleBoneCol_Model share this list).
PROPS = ["Spatula", "Board", "Scrap", "Cup", "Glass", "Bottle", "Wrench", "Hammer", "Axe", "Bucket", "Seeds", "WateringCan",
         "Box", "Plank", "Dish", "Medkit", "Broom", "Log"]
HAND_BONES = ["Bip001 L Hand", "Bip001 R Hand"]
FOOT_BONES = ["Bip001 L Foot", "Bip001 R Foot"]


def strip(node):
    node.pop("components", None)
    for c in node.get("children", []):
        strip(c)


def find(node, name):
    if node["name"] == name:
        return node
    for c in node.get("children", []):
        f = find(c, name)
        if f:
            return f
    return None


def part(name, sprite, bone, order, offset=(0, 0, 0), skins=None, scale=(1, 1, 1)):
    p = {"type": "CutoutPart", "bone": bone, "order": order, "offset": list(offset), "scale": list(scale)}
    if skins:
        p["skins"] = skins
    return {"name": name, "components": [{"type": "SpriteRenderer", "sprite": sprite}, p]}


def write(t):
    with open(os.path.join(OUT, t["name"] + ".json"), "w", encoding="utf-8") as f:
        json.dump(t, f, ensure_ascii=False, indent=1)
        f.write("\n")


def body(g, guide, tool_bone):
    src = json.load(open(os.path.join(OUT, guide + ".json"), encoding="utf-8"))
    skel = copy.deepcopy(find(src, "Bip001"))
    strip(skel)
    wood = find(skel, "木头骨骼")
    if wood:
        wood["name"] = tool_bone
    # The bare body's sprites sit on their bones (drawn at the rig's order plus theirs), so they
    # cost nothing to follow; the head's sprite is switched by skin index in code.
    def on_bone(bone, name, sprite, order):
        node = find(skel, bone)
        node.setdefault("children", []).append(
            {"name": name, "components": [{"type": "SpriteRenderer", "sprite": sprite, "sortingOrder": 300 + order}]})
    on_bone("Bip001 Pelvis", "body", "Role_%s_Body" % g, 0)
    on_bone("Bip001 Head", "head", "Role_%s_Head_0" % g, 4)
    for i, b in enumerate(HAND_BONES):
        on_bone(b, "hand%d" % i, "Role_%s_Hand" % g, 1 if i == 0 else 6)
    for i, b in enumerate(FOOT_BONES):
        on_bone(b, "foot%d" % i, "Role_%s_Foot" % g, -1 if i == 0 else 1)
    return {"name": "role_" + g, "transform": {"scale": [1.25, 1.25, 1.25]},
            "components": [{"type": "CutoutRig", "sortingOrder": 300},
                           {"type": "Animator", "controller": "role_" + g},
                           {"type": "RoleBoneCol"}],
            "children": [skel, {"name": "bodyParent"}, {"name": "probParent"}]}


def piece(name, parts):
    return {"name": name, "children": parts}


# Head accessories of the personal outfits: the child index each one stands at (the body copies it
# onto the head when worn). Children before it are the outfit's trims (empty groups here).
ACCESSORIES = {
    "men": {1: [(1, "cap", 1)], 2: [(2, "cap", 2)], 4: [(2, "beanie", 3)], 5: [(1, "cap", 4)]},
    "women": {1: [(0, "band", 1), (1, "bow", 2)], 2: [(4, "hat", 3)], 3: [(4, "hat", 4)], 4: [(1, "hat", 0)],
              5: [(6, "hat", 2)]},
}


def personal_outfit(g, k, name):
    cloth = part("cloth", name + "_Body", "Bip001 Pelvis", 2)
    acc = ACCESSORIES[g].get(k, [])
    size = max([i for i, _, _ in acc], default=0) + 1
    kids = [None] * max(size, 1)
    for i, what, hair in acc:
        sprite = "Soldier_%s_Hair_%d" % ("Men" if g == "men" else "Women", hair)
        kids[i] = part(what, sprite, "Bip001 Head", 6, offset=(0, 0.1, 0), scale=(0.8, 0.8, 1))
    # The cloth takes the first free place; the others are trims.
    for i in range(len(kids)):
        if kids[i] is None:
            kids[i] = cloth
            cloth = None
            break
    for i in range(len(kids)):
        if kids[i] is None:
            kids[i] = {"name": "trim%d" % i}
    if cloth is not None:
        kids.append(cloth)
    return piece(name, kids)


def shell(name):
    # The role's shell: the survivor (or hero) component, its bubble anchor first, its shadow.
    return {"name": name, "components": [{"type": "AI_Worker"}],
            "children": [{"name": "uiPos", "transform": {"position": [0, 2.4, 0]}},
                         {"name": "touying"}]}


def main():
    for g, guide, tool in (("men", "GuideRole1", "木头骨骼"), ("women", "GuideRole2", "骨头工具")):
        write(body(g, guide, tool))
        outfits = ["fuzhuang_%d" % i for i in range(1, 8)] + \
                  ["%s%d" % ("man" if g == "men" else "woman", i) for i in range(1, 6)]
        for o in outfits:
            name = "RoleClothing_%s_%s" % (g, o)
            if not o.startswith("fuzhuang"):
                write(personal_outfit(g, int(o[-1]), name))
                continue
            parts = [part("cloth", name + "_Body", "Bip001 Pelvis", 2)]
            if o == "fuzhuang_7":  # the night-shift uniform's sleep cap (child 1)
                parts.append(part("sleepCap", "Role_%s_Head_1" % g, "Bip001 Head", 5, offset=(0, 0.12, 0),
                                  scale=(0.9, 0.5, 1)))
            write(piece(name, parts))
        for k in (1, 2, 3):
            write(piece("RoleBody_%s_Hand%d" % (g, k),
                        [part("hand%d" % i, "RoleBody_%s_Hand%d" % (g, k), b, 2 if i == 0 else 7)
                         for i, b in enumerate(HAND_BONES)]))
            write(piece("RoleBody_%s_Foot%d" % (g, k),
                        [part("foot%d" % i, "RoleBody_%s_Foot%d" % (g, k), b, 0 if i == 0 else 2)
                         for i, b in enumerate(FOOT_BONES)]))
        for p in PROPS:
            write(piece("RoleProb_%s_%s" % (g, p), [part("prop", "Prop_" + p, "Bip001 R Hand", 8, offset=(0.06, 0.02, 0))]))


    write(shell("RoleBase"))
    write(shell("HeroRoleBase"))


if __name__ == "__main__":
    main()
