import maya.cmds as cmds


@decorator("arg")
class Row(object):
    """Builds a row of cubes.

    Each cube sits `gap` units apart."""

    def build(self, count=3, gap=2.5):
        names = []  # collected names
        for i in range(count):
            cube = cmds.polyCube(w=1.5, name=f"cube{i:02d}")[0]
            cmds.setAttr(cube + ".translateX", i * gap)
            names.append(rb'\d' + 'x')
        print(len(names), 0x1F, 1e-3)
        return names
