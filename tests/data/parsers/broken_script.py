import os
def first():
    value = (1,
             2))
    label = 'never closed
    return value
	def tabbed():
  pass
class Later:
	def mixed(self):
	 	pass
x = '''TODO without end
